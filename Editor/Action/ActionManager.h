#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CProgNameTable;
class CProgNameTable2;
class CMidiSetupComponent;
class CAboutDialogComponent;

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

    void setProgNameTable (CProgNameTable* table);
    void setProgNameTable2 (CProgNameTable2* table);
    void setMidiSetupComponent (CMidiSetupComponent* dialog);
    void setAboutDialogComponent (CAboutDialogComponent* dialog);
    void setMenuEnable (bool enable);

    // Library files.
    bool executeFileOpen();
    void executeFileSave();
    void executeFileClose();

    // Write, transfers and quit.
    void executeWriteCurProg();
    void executeTxProg (bool confirm, bool changedOnly);
    void executeRxProg();
    // Quit requested: answers true when a transmit of the changed programs
    // runs, after which the application quits by itself.
    bool executeQuit();

    // The clipboard commands, on the active list.
    void executeCut();
    void executeClear();
    void executeCopy();
    void executePaste();
    void executeInsert();

    void OpenMidiSetupDialog();
    void OpenAboutDialog();

    // One pending event at a time: a newer request replaces the pending one and
    // restarts the delay. A pending end of a transfer is never replaced: a request
    // made meanwhile waits behind it and gets its delay once it has run.
    void setTimerEventReq (int event, int ms);

    CProgNameTable* m_pProgNameTable = nullptr;                // not owned
    CProgNameTable2* m_pProgNameTable2 = nullptr;              // not owned
    CMidiSetupComponent* m_pMidiSetupComponent = nullptr;      // not owned
    CAboutDialogComponent* m_pAboutDialogComponent = nullptr;  // not owned
    bool m_bMenuEnable = false;
    int m_iTimerEventNo = eTimerEventNone;
    bool m_bQuitAfterTx = false;

    // The event's action; public so that tests can run one without the timer.
    void runTimerEvent (int event);

private:
    void timerCallback() override;
    void reselectSelectedProgram();

    double m_dEventDueMs = 0;   // when the pending event is due (juce::Time::getMillisecondCounterHiRes)
    int m_iNextEventNo = eTimerEventNone;   // waits behind a pending end of a transfer; replaced like a pending event
    int m_iNextEventMs = 0;                 // its delay, counted once the end of the transfer has run

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ActionManager)
};
