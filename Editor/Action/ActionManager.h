#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

enum eTimerEventNo
{
    eTimerEventNone = 0,
    eTimerEventTxRxEnable = 1,
    eTimerEventTabDisable = 2,
    eTimerEventTabEnable = 3,
    eTimerEventBulkEnd = 4,
    eTimerEventSelectRow = 5
};


// The command target, and the deferred user-interface events that the device
// link asks for. Message thread only.
class ActionManager : public juce::ApplicationCommandTarget,
                      private juce::Timer
{
public:
    ActionManager();
    ~ActionManager() override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

    // Quit requested: answers true when a transmit of the changed programs
    // runs, after which the application quits by itself.
    bool executeQuit();

    // One pending event at a time: a newer request replaces the pending one and restarts the delay.
    void setTimerEventReq (int event, int ms);

    int m_iTimerEventNo = eTimerEventNone;
    bool m_bQuitAfterTx = false;

    // The event's action; public so that tests can run one without the timer.
    void runTimerEvent (int event);

private:
    void timerCallback() override;
    void reselectSelectedProgram();

    double m_dEventDueMs = 0;   // when the pending event is due (juce::Time::getMillisecondCounterHiRes)

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ActionManager)
};
