#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CProgNameTable;
class CProgNameTable2;
class CMidiSetupComponent;
class CAboutDialogComponent;
class TransferWatchdog;

enum eTimerEventNo
{
    eTimerEventNone = 0,
    eTimerEventTxRxEnable = 1,
    eTimerEventTabDisable = 2,
    eTimerEventTabEnable = 3,
    eTimerEventBulkEnd = 4,
    eTimerEventSelectRow = 5
};

// The ids of the 13 commands.
enum eCommandID
{
    eCommandFileOpen = 0x100,
    eCommandFileSave = 0x101,
    eCommandFileClose = 0x102,
    eCommandWriteCurProg = 0x103,
    eCommandTxAll = 0x104,
    eCommandRxAll = 0x105,
    eCommandCut = 0x200,
    eCommandClear = 0x201,
    eCommandCopy = 0x202,
    eCommandPaste = 0x203,
    eCommandInsert = 0x204,
    eCommandMidiSetup = 0x400,
    eCommandAbout = 0x401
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

    // Library files (LibraryFileCommands). Open File... reads the chosen file
    // into the next free slot and appends its rows; true when it did.
    bool executeFileOpen();
    void executeFileSave();
    void executeFileClose();

    // Write, transfers and quit (TransferCommands).
    void executeWriteCurProg();
    void executeTxProg (bool confirm, bool changedOnly);
    void executeRxProg();
    // Quit requested: answers true while the program stays open: a transfer runs,
    // the transmit of the changed programs it started or one already running, at
    // whose end the application quits by itself, or that transmit could not start
    // (another transfer began while the question was up; nothing waits then);
    // false once it asked the application to quit. A transfer that the unit stops
    // answering drops the quit.
    bool executeQuit();

    // The first question of Write Current Program, then the write on OK.
    void askWriteCurProg();

    // The clipboard commands, on the active list.
    void executeCut();
    void executeClear();
    void executeCopy();
    void executePaste();
    void executeInsert();

    void OpenMidiSetupDialog();
    void OpenAboutDialog();

    // A bulk transfer runs, or a Receive All still awaits the unit's mode data.
    bool isTransferRunning() const;
    // The device link, before it handles a maker message with this function byte.
    void transferReplyArrived (int function);
    // The device link, when a transfer ended without its last reply.
    void transferStopped (bool receiving, int atProgram);

    // One pending event at a time: a newer request replaces the pending one and
    // restarts the delay. A pending end of a transfer is not replaced by another
    // event: that request waits behind it (the latest one, if several come) and
    // gets its delay once the end has run. A second end of a transfer restarts
    // the pending one's delay and drops the request that waited behind it.
    void setTimerEventReq (int event, int ms);

    // Runs the pending event now, as the timer does when it is due; what waited
    // behind it then counts its delay. The one way an event runs (tests call it too).
    void runPendingEventNow();

    CProgNameTable* m_pProgNameTable = nullptr;                // not owned
    CProgNameTable2* m_pProgNameTable2 = nullptr;              // not owned
    CMidiSetupComponent* m_pMidiSetupComponent = nullptr;      // not owned
    CAboutDialogComponent* m_pAboutDialogComponent = nullptr;  // not owned
    bool m_bMenuEnable = false;
    int m_iTimerEventNo = eTimerEventNone;
    bool m_bQuitAfterTx = false;   // lowered again when the transfer it waits for is stopped

private:
    void timerCallback() override;
    void reselectSelectedProgram();
    void endOfTransferEvent();

    double m_dEventDueMs = 0;   // when the pending event is due (juce::Time::getMillisecondCounterHiRes)
    int m_iNextEventNo = eTimerEventNone;   // waits behind a pending end of a transfer; replaced like a pending event
    int m_iNextEventMs = 0;                 // its delay, counted once the end of the transfer has run

    std::unique_ptr<TransferWatchdog> m_pTransferWatchdog;   // notices a transfer whose replies stopped

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ActionManager)
};
