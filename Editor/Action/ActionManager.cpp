/*
 * Answers the editor's menu and shortcut commands and runs the user-interface events that the
 * device link asks to have later. A command id is looked up in one static table for its text and
 * key, getCommandInfo decides whether it is active, and perform hands it to the library file
 * commands, the transfer commands, a program list or a dialog. The receiver's two transfer flags
 * hold back commands in both places. Events go through setTimerEventReq, timerCallback and
 * runPendingEventNow, one at a time, with a single slot for a request that waits behind the end of
 * a transfer.
 */
#include "ActionManager.h"

#include "CAboutDialogComponent.h"
#include "CMidiSetupComponent.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "HostAccess.h"
#include "LibraryFileCommands.h"
#include "MainComponent.h"
#include "MidiReceiver.h"
#include "Prompt.h"
#include "TransferCommands.h"
#include "TransferWatchdog.h"
#include "ZRLibComponent.h"

#include <cmath>

namespace
{
    struct CommandRow
    {
        eCommandID id;
        const char* shortName;
        const char* description;
        const char* category;
        char key;   // with the command modifier; 0 for none
    };

    // One row per command: getAllCommands hands the ids out in this order and getCommandInfo takes
    // texts and key from here. A new command needs a row here and a case in perform, which returns
    // false for an id it does not know.
    const CommandRow ids[] = {
        { eCommandFileOpen,     "Open File...",              "Open .zlf File",        "File",   'O' },
        { eCommandFileSave,     "Save As...",                "Save .zlf File",        "File",   'S' },
        { eCommandFileClose,    "Close File(s)",             "Close .zlf File",       "File",   0 },
        { eCommandWriteCurProg, "Write Current Program...",  "Write Current Program", "File",   0 },
        { eCommandTxAll,        "Transmit All Programs...",  "Tx to ZRlumo",          "File",   0 },
        { eCommandRxAll,        "Receive All Programs...",   "Rx from ZRlumo",        "File",   0 },
        { eCommandCut,          "Cut",                       "Cut Selection(s)",      "Edit",   'X' },
        { eCommandClear,        "Clear",                     "Clear Selection(s)",    "Edit",   'D' },
        { eCommandCopy,         "Copy",                      "Copy Selection(s)",     "Edit",   'C' },
        { eCommandPaste,        "Paste",                     "Paste Clipboard",       "Edit",   'V' },
        { eCommandInsert,       "Insert",                    "Insert Clipboard",      "Edit",   'I' },
        { eCommandMidiSetup,    "MIDI Setup...",             "Open MIDI Setup",       "Option", 0 },
        { eCommandAbout,        "About",                     "Open About Dialog",     "Option", 0 },
    };

    const CommandRow* findCommand (juce::CommandID id)
    {
        for (const auto& row : ids)
            if ((juce::CommandID) row.id == id)
                return &row;
        return nullptr;
    }

    // Reads the receiver's flags directly, and answers false when there is no receiver.
    // MidiReceiver::endTransfer lowers both flags before it asks for the mode data, so the wait
    // for that reply no longer counts as a transfer here.
    bool transferFlagRaised()
    {
        auto* rx = HostAccess::midiReceiver();
        return rx != nullptr && (rx->m_bRxAll || rx->m_bTxAll);
    }

    // A running transfer owns the device program list and the unit: the commands
    // that write either, and a second transfer, wait for its end.
    bool ownedByTransfer (juce::CommandID id)
    {
        switch (id)
        {
            case eCommandWriteCurProg:
            case eCommandTxAll:
            case eCommandRxAll:
            case eCommandCut:
            case eCommandClear:
            case eCommandPaste:
            case eCommandInsert:
                return true;
            default:
                return false;
        }
    }

    // Hides a dialog that is shown, taking it out of the modal state so that it blocks nothing.
    void hideDialog (juce::Component* dialog)
    {
        if (dialog == nullptr || ! dialog->isVisible())
            return;
        // The argument false finds the dialog anywhere among the modal components, not only when
        // it is the front one.
        if (dialog->isCurrentlyModal (false))
            dialog->exitModalState (0);
        dialog->setVisible (false);
    }

    // Focus can only go to a component on the screen: the main component opens
    // the MIDI Setup dialog before its window shows, so the focus follows then.
    void focusWhenShown (juce::Component* c)
    {
        if (c == nullptr)
            return;
        if (c->isShowing())
        {
            c->grabKeyboardFocus();
            return;
        }
        // The component can be deleted before the queued call runs; the SafePointer is null then
        // and nothing happens. The call tries once: a component still not showing by then gets no
        // focus.
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::Component> (c)]
        {
            if (safe != nullptr && safe->isShowing())
                safe->grabKeyboardFocus();
        });
    }

    // Returns at once: enterModalState does not wait for the dialog to close. It is told not to
    // take the focus, because focusWhenShown does that and copes with a window that is not on the
    // screen yet.
    void showDialogModal (juce::Component& dialog)
    {
        dialog.centreWithSize (dialog.getWidth(), dialog.getHeight());
        dialog.setVisible (true);
        dialog.enterModalState (false);
        focusWhenShown (&dialog);
    }

    // A clipboard command: the operation of the list the data model names active (0 the
    // device program list), or nothing when that list is missing.
    void onActiveList (CProgNameTable* device, CProgNameTable2* factory,
                       const std::function<void (CProgNameTable&)>& onDevice,
                       const std::function<void (CProgNameTable2&)>& onFactory)
    {
        auto* dc = HostAccess::dataCenter();
        if (dc == nullptr)
            return;
        if (dc->m_iActiveList == 0)
        {
            if (device != nullptr && onDevice)
                onDevice (*device);
        }
        else if (factory != nullptr && onFactory)
        {
            // An empty function counts as false above, so a caller passes {} for an operation that
            // this list is not to have, as executeClear does.
            onFactory (*factory);
        }
    }

    // The order matters: executePaste takes answer 0 as OK and gives up on any other.
    const juce::StringArray kWideOkCancel { "  OK  ", "Cancel" };
}

// The watchdog gets a reference to a manager that is still being built: its constructor must not
// use m_pTransferWatchdog, which is not set until make_unique returns.
ActionManager::ActionManager()
    : m_pTransferWatchdog (std::make_unique<TransferWatchdog> (*this))
{
}

// Stops the timer while the members that timerCallback uses still exist; the Timer base is
// destroyed only after them.
ActionManager::~ActionManager()
{
    stopTimer();
}

juce::ApplicationCommandTarget* ActionManager::getNextCommandTarget()
{
    return juce::JUCEApplication::getInstance();
}

void ActionManager::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    for (const auto& row : ids)
        commands.add (row.id);
}

void ActionManager::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    const auto* row = findCommand (commandID);
    if (row == nullptr)
        return;

    // Flags of 0 make the command active to start with. setInfo overwrites the flags, so each
    // setActive below has to come after it.
    result.setInfo (row->shortName, row->description, row->category, 0);
    if (row->key != 0)
        result.addDefaultKeypress (row->key, juce::ModifierKeys::commandModifier);

    // A running transfer's commands wait for its end, menu enable or not.
    if (ownedByTransfer (commandID) && transferFlagRaised())
    {
        result.setActive (false);
        return;
    }

    // With the menu enable down, the rules below are skipped and the command keeps the active
    // state from setInfo.
    if (! m_bMenuEnable)
        return;

    auto* dc = HostAccess::dataCenter();
    auto* list = m_pProgNameTable;

    switch (commandID)
    {
        case eCommandWriteCurProg:
            result.setActive (dc != nullptr && dc->m_iCurPage == 1);
            break;
        case eCommandTxAll:
        case eCommandRxAll:
            result.setActive (dc != nullptr && dc->m_bConnected);
            break;
        case eCommandCut:
        case eCommandClear:
            result.setActive (list != nullptr && list->GetCutEnable());
            break;
        case eCommandCopy:
            result.setActive (list != nullptr && list->m_bSelShown);
            break;
        case eCommandPaste:
        case eCommandInsert:
            result.setActive (list != nullptr && list->GetInsertEnable());
            break;
        case eCommandMidiSetup:
            result.setActive (! transferFlagRaised());
            break;
        default:
            break;
    }
}

bool ActionManager::perform (const InvocationInfo& info)
{
    // Asked again although getCommandInfo already disables these commands: that answer is a
    // snapshot, and a transfer may have begun since.
    if (ownedByTransfer (info.commandID) && transferFlagRaised())
        return false;

    switch (info.commandID)
    {
        case eCommandFileOpen:      executeFileOpen(); return true;
        case eCommandFileSave:      executeFileSave(); return true;
        case eCommandFileClose:     executeFileClose(); return true;
        case eCommandWriteCurProg:  askWriteCurProg(); return true;
        case eCommandTxAll:         executeTxProg (true, false); return true;
        case eCommandRxAll:         executeRxProg(); return true;
        case eCommandCut:           executeCut(); return true;
        case eCommandClear:         executeClear(); return true;
        case eCommandCopy:          executeCopy(); return true;
        case eCommandPaste:         executePaste(); return true;
        case eCommandInsert:        executeInsert(); return true;
        case eCommandMidiSetup:     OpenMidiSetupDialog(); return true;
        case eCommandAbout:         OpenAboutDialog(); return true;
        default:                    return false;
    }
}

void ActionManager::setProgNameTable (CProgNameTable* table) { m_pProgNameTable = table; }
void ActionManager::setProgNameTable2 (CProgNameTable2* table) { m_pProgNameTable2 = table; }
void ActionManager::setMidiSetupComponent (CMidiSetupComponent* dialog) { m_pMidiSetupComponent = dialog; }
void ActionManager::setAboutDialogComponent (CAboutDialogComponent* dialog) { m_pAboutDialogComponent = dialog; }
void ActionManager::setMenuEnable (bool enable) { m_bMenuEnable = enable; }

//==============================================================================
// Library files, write, transfers and quit

bool ActionManager::executeFileOpen() { return LibraryFileCommands::open (m_pProgNameTable, m_pProgNameTable2); }
void ActionManager::executeFileSave() { LibraryFileCommands::save (m_pProgNameTable); }
void ActionManager::executeFileClose() { LibraryFileCommands::close (m_pProgNameTable, m_pProgNameTable2); }

void ActionManager::askWriteCurProg() { TransferCommands::askWriteCurProg (*this); }
void ActionManager::executeWriteCurProg() { TransferCommands::executeWriteCurProg (*this); }
void ActionManager::executeTxProg (bool confirm, bool changedOnly) { TransferCommands::executeTxProg (*this, confirm, changedOnly); }
void ActionManager::executeRxProg() { TransferCommands::executeRxProg (*this); }
bool ActionManager::executeQuit() { return TransferCommands::executeQuit (*this); }

bool ActionManager::isTransferRunning() const
{
    return m_pTransferWatchdog->isTransferRunning();
}

void ActionManager::transferReplyArrived (int function)
{
    m_pTransferWatchdog->replyArrived (function);
}

void ActionManager::transferStopped (bool receiving, int atProgram)
{
    TransferCommands::transferStopped (*this, receiving, atProgram);
}

//==============================================================================
// Clipboard

void ActionManager::executeCut()
{
    onActiveList (m_pProgNameTable, m_pProgNameTable2,
                  [] (CProgNameTable& list) { list.Cut(); }, [] (CProgNameTable2& list) { list.Cut(); });
}

void ActionManager::executeClear()
{
    // The factory and file list gets no function, so Clear does nothing while it is the active
    // list.
    onActiveList (m_pProgNameTable, m_pProgNameTable2, [] (CProgNameTable& list) { list.Clear(); }, {});
}

void ActionManager::executeCopy()
{
    onActiveList (m_pProgNameTable, m_pProgNameTable2,
                  [] (CProgNameTable& list) { list.Copy(); }, [] (CProgNameTable2& list) { list.Copy(); });
}

void ActionManager::executePaste()
{
    onActiveList (m_pProgNameTable, m_pProgNameTable2,
                  [] (CProgNameTable& list)
                  {
                      // The question comes only when CheckRange answers false, and any answer but
                      // OK leaves without calling Paste.
                      if (! list.CheckRange()
                          && Prompt::show (Prompt::Icon::warning, "Warning:", "Some Program(s) can't paste. Paste Anyway?",
                                           kWideOkCancel) != 0)
                          return;
                      list.Paste();
                  },
                  [] (CProgNameTable2& list) { list.Paste(); });
}

void ActionManager::executeInsert()
{
    onActiveList (m_pProgNameTable, m_pProgNameTable2,
                  [] (CProgNameTable& list) { list.Insert(); }, [] (CProgNameTable2& list) { list.Insert(); });
}

//==============================================================================
// Dialogs

void ActionManager::OpenMidiSetupDialog()
{
    if (m_pMidiSetupComponent == nullptr)
        return;
    // About is hidden first, so that the two dialogs are not modal at once.
    hideDialog (m_pAboutDialogComponent);
    showDialogModal (*m_pMidiSetupComponent);
    // Comes after showDialogModal, which asks for the focus for the dialog itself; the later
    // request wins, so OK ends up focused. When nothing is on the screen yet, both requests are
    // queued and run in this order.
    focusWhenShown (m_pMidiSetupComponent->m_ButtonOK);
}

void ActionManager::OpenAboutDialog()
{
    if (m_pAboutDialogComponent == nullptr)
        return;
    hideDialog (m_pMidiSetupComponent);
    showDialogModal (*m_pAboutDialogComponent);
}

//==============================================================================
// Deferred user-interface events

void ActionManager::setTimerEventReq (int event, int ms)
{
    // The end of a transfer is the one event that cannot be replaced by another. With event 4
    // pending, a request for event 5 with 1 ms goes into the waiting slot and the running timer is
    // left as it is; a further request overwrites that slot.
    if (m_iTimerEventNo == eTimerEventBulkEnd)
    {
        // Losing the end of a transfer would leave the edit buffer saved for good.
        if (event != eTimerEventBulkEnd)
        {
            m_iNextEventNo = event;
            m_iNextEventMs = ms;
            return;
        }
        m_iNextEventNo = eTimerEventNone;
    }

    // Any other pending event is overwritten here and never runs. Tab enable with 2 ms, followed
    // in time by the end of a transfer with 200 ms, leaves just the latter, which enables the tabs
    // itself.
    m_iTimerEventNo = event;
    m_dEventDueMs = juce::Time::getMillisecondCounterHiRes() + ms;
    startTimer (ms);
}

void ActionManager::timerCallback()
{
    if (m_iTimerEventNo == eTimerEventNone)
        return;

    // The framework's timer thread counts from its own last tick, so a timer
    // (re)started between two ticks can fire early: wait out the rest.
    const double left = m_dEventDueMs - juce::Time::getMillisecondCounterHiRes();
    // Asked for 30 ms and ticking after 12, left is 18 and the timer starts again with 18. Less
    // than 1 ms counts as due, since startTimer takes whole milliseconds; ceil turns 17.2 into 18,
    // so that the next tick does not come short again.
    if (left >= 1.0)
    {
        startTimer ((int) std::ceil (left));
        return;
    }

    runPendingEventNow();
}

void ActionManager::runPendingEventNow()
{
    const int event = m_iTimerEventNo;
    // Both are cleared before the event runs, so that a handler that calls setTimerEventReq sets
    // up a new event that nothing here wipes out. The framework's timer repeats until stopped, so
    // without stopTimer it would keep ticking.
    m_iTimerEventNo = eTimerEventNone;
    stopTimer();

    auto* lib = HostAccess::libComponent();
    auto* main = HostAccess::mainComponent();
    if (HostAccess::dataCenter() != nullptr)
    {
        switch (event)
        {
            case eTimerEventTxRxEnable:
                if (lib != nullptr)
                    lib->setTxRxEnable (true);
                break;
            case eTimerEventTabDisable:
                if (main != nullptr)
                    main->setEditTabEnable (false);
                break;
            case eTimerEventTabEnable:
                if (main != nullptr)
                    main->setEditTabEnable (true);
                break;
            case eTimerEventBulkEnd:
                endOfTransferEvent();
                break;
            case eTimerEventSelectRow:
                reselectSelectedProgram();
                if (main != nullptr)
                    main->changeListenerCallback (nullptr);
                break;
            default:
                break;
        }
    }

    // What waited behind the end of a transfer counts its delay from now.
    if (m_iNextEventNo != eTimerEventNone)
    {
        // The slot is emptied before the request is made again, so the waiting event is taken
        // once. Should the event just run have left a new end of transfer pending,
        // setTimerEventReq puts it back to wait.
        const int next = m_iNextEventNo;
        m_iNextEventNo = eTimerEventNone;
        setTimerEventReq (next, m_iNextEventMs);
    }
}

void ActionManager::reselectSelectedProgram()
{
    auto* lib = HostAccess::libComponent();
    auto* dc = HostAccess::dataCenter();
    if (lib == nullptr || dc == nullptr)
        return;

    auto* ram = lib->m_ListRAM;
    auto* rom = lib->m_ListROM;
    ram->deselectAllRows();
    rom->deselectAllRows();

    const int p = dc->m_iSelProgNo;
    // Numbers 0-199 are rows of the device list and 200-399 rows of the factory list: 250 selects
    // row 50 there. Any other number leaves both lists without a selection.
    if (p >= 0 && p < 200)
        ram->selectRow (p, false, true);
    else if (p >= 200 && p < 400)
        rom->selectRow (p - 200, false, true);
}

// Event 4: the controls back, the saved edit buffer back and sent to the unit
// (unless the user chose another program since), the panels reloaded, and the
// quit that waited for a transfer that finished.
void ActionManager::endOfTransferEvent()
{
    auto* receiver = HostAccess::midiReceiver();
    auto* lib = HostAccess::libComponent();
    auto* main = HostAccess::mainComponent();

    reselectSelectedProgram();
    if (lib != nullptr)
        lib->setTxRxEnable (true);
    if (main != nullptr)
        main->setEditTabEnable (true);
    // restoreEditBuf answers false when programChosen has dropped the saved copy, or none was
    // made; then nothing is sent and the program chosen since stays.
    if (receiver != nullptr && receiver->restoreEditBuf())
        receiver->sendCurProgDump();
    if (receiver != nullptr)
        receiver->sendChangeMessage();
    if (main != nullptr)
        main->changeListenerCallback (nullptr);
    // Comes last, after the edit buffer has been restored and sent, because the application may
    // begin to close here.
    if (m_bQuitAfterTx)
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
}
