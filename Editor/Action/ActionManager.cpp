#include "ActionManager.h"

#include "CAboutDialogComponent.h"
#include "CMidiSetupComponent.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "FileDialogs.h"
#include "Host.h"
#include "HostAccess.h"
#include "LibraryFile.h"
#include "MainComponent.h"
#include "MidiReceiver.h"
#include "Prompt.h"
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

    bool transferFlagRaised()
    {
        auto* rx = HostAccess::midiReceiver();
        return rx != nullptr && (rx->m_bRxAll || rx->m_bTxAll);
    }

    // Hides a dialog that is shown, taking it out of the modal state so that it blocks nothing.
    void hideDialog (juce::Component* dialog)
    {
        if (dialog == nullptr || ! dialog->isVisible())
            return;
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
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::Component> (c)]
        {
            if (safe != nullptr && safe->isShowing())
                safe->grabKeyboardFocus();
        });
    }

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
            onFactory (*factory);
        }
    }

    const juce::StringArray kOkCancel { " OK ", "Cancel" };
    const juce::StringArray kWideOkCancel { "  OK  ", "Cancel" };
}

ActionManager::ActionManager()
    : m_pTransferWatchdog (std::make_unique<TransferWatchdog> (*this))
{
}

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

    result.setInfo (row->shortName, row->description, row->category, 0);
    if (row->key != 0)
        result.addDefaultKeypress (row->key, juce::ModifierKeys::commandModifier);

    // A running transfer blocks the other one, menu enable or not.
    if ((commandID == eCommandTxAll || commandID == eCommandRxAll) && transferFlagRaised())
    {
        result.setActive (false);
        return;
    }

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
    switch (info.commandID)
    {
        case eCommandFileOpen:
            if (executeFileOpen() && m_pProgNameTable2 != nullptr)
            {
                if (m_pProgNameTable != nullptr)
                    m_pProgNameTable->deselectAllRows();
                m_pProgNameTable2->UpdateProgList();
                ++m_pProgNameTable2->m_iFileCount;
            }
            return true;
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
// Library files

bool ActionManager::executeFileOpen()
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr || m_pProgNameTable2 == nullptr)
        return false;

    if (m_pProgNameTable2->m_iFileCount >= 3)
    {
        Prompt::show (Prompt::Icon::warning, "File Open Error:", "Can't open more than 3 files.", { "  OK  " });
        return false;
    }

    const juce::File file = FileDialogs::choose (FileDialogs::Mode::open, "Open", juce::File(), "*.zlf");
    if (file == juce::File())
        return false;

    const int slot = m_pProgNameTable2->m_iFileCount;
    auto* list = m_pProgNameTable2;
    const int read = LibraryFile::readIntoSlot (file, *dc, slot,
                                                [list, slot] (const juce::String& name) { list->setFileName (slot, name); });
    return read == LibraryFile::kProgramBytes;
}

void ActionManager::executeFileSave()
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr || m_pProgNameTable == nullptr)
        return;

    const juce::File chosen = FileDialogs::choose (FileDialogs::Mode::save, "",
                                                   juce::File::getCurrentWorkingDirectory(), "*.zlf");
    if (chosen == juce::File())
        return;

    chosen.getParentDirectory().setAsCurrentWorkingDirectory();

    juce::File target = chosen;
    if (chosen.getFileExtension() != ".zlf")
    {
        target = chosen.getParentDirectory().getChildFile (chosen.getFileName() + ".zlf");
        if (target.exists()
            && Prompt::show (Prompt::Icon::warning, "Confirm Save As:",
                             target.getFileName() + " already exists.\n\rDo you want to replace it?",
                             { " Yes ", "  No  " }) != 0)
            return;
    }

    LibraryFile::fillSaveImage (dc->m_ucSaveImage, *m_pProgNameTable);
    if (LibraryFile::write (target, dc->m_ucSaveImage) != LibraryFile::WriteResult::written)
        Prompt::show (Prompt::Icon::warning, "File Save Error:",
                      "This file (or this location) is set to read-only.\n\r"
                      "Try again with a different file name (or a different location).",
                      { "  OK  " });
}

void ActionManager::executeFileClose()
{
    if (m_pProgNameTable2 != nullptr)
    {
        m_pProgNameTable2->Close();
        m_pProgNameTable2->m_iFileCount = 0;
    }

    auto* dc = HostAccess::dataCenter();
    if (dc != nullptr && dc->m_iActiveList == 0 && m_pProgNameTable != nullptr)
        m_pProgNameTable->deselectAllRows();
}

//==============================================================================
// Write, transfers and quit

void ActionManager::askWriteCurProg()
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr)
        return;

    const int p = dc->m_iSelProgNo;
    if (Prompt::show (Prompt::Icon::warning, "Write:",
                      juce::String::formatted ("Write current program to %03d\nAre you sure?", p % 200),
                      kOkCancel) == 0)
        executeWriteCurProg();
}

void ActionManager::executeWriteCurProg()
{
    auto* dc = HostAccess::dataCenter();
    auto* rx = HostAccess::midiReceiver();
    if (dc == nullptr || rx == nullptr)
        return;

    int p = dc->m_iSelProgNo;
    if (p >= 200)
    {
        if (Prompt::show (Prompt::Icon::warning, "Warning :",
                          juce::String::formatted ("Write to %03d ?", p % 200), kOkCancel) != 0)
            return;
        p -= 200;
    }
    if (! juce::isPositiveAndBelow (p, DataCenter::kNumUserProgs))
        return;

    const unsigned char* edit = dc->getEditBuf();
    if (m_pProgNameTable != nullptr)
        for (int j = 0; j < DataCenter::kProgBytes; ++j)
            m_pProgNameTable->setProgParam (p, j, edit[j]);

    rx->sendCurProgWrite (p);

    if (m_pProgNameTable != nullptr)
    {
        m_pProgNameTable->setDispProgName (p, dc->getCurProgName());
        m_pProgNameTable->repaint();
    }
    dc->m_iSelProgNo = p % 400;
    dc->setCurProgNo (p);
    dc->m_bProgChanged[p] = false;
}

void ActionManager::executeTxProg (bool confirm, bool changedOnly)
{
    auto* dc = HostAccess::dataCenter();
    auto* rx = HostAccess::midiReceiver();
    // Never a second transfer on top of a running one.
    if (dc == nullptr || rx == nullptr || isTransferRunning())
        return;

    int first = 0;
    if (changedOnly)
    {
        while (first < DataCenter::kNumUserProgs && ! dc->m_bProgChanged[first])
            ++first;
        if (first == DataCenter::kNumUserProgs)
            return;   // nothing changed, nothing to send
    }

    if (confirm)
    {
        const juce::String model = dc->m_ucModel == 8 ? "quado" : "lumo";
        if (Prompt::show (Prompt::Icon::warning, "Transmit:",
                          "This command will overwrite 200 programs of your TALISMA " + model + ". \nAre you sure?",
                          kOkCancel) != 0)
            return;
    }

    rx->sendModeChange (eModeNo0);
    if (auto* main = HostAccess::mainComponent())
        main->setEditTabEnable (false);
    dc->PushEditBuf();
    rx->m_bTxAll = true;
    rx->m_bTxChangedOnly = changedOnly;
    rx->m_iTransferIndex = first;
    rx->sendProgWrite (first);
    dc->m_bProgChanged[first] = false;
}

void ActionManager::executeRxProg()
{
    auto* dc = HostAccess::dataCenter();
    auto* rx = HostAccess::midiReceiver();
    if (dc == nullptr || rx == nullptr || isTransferRunning())
        return;

    if (Prompt::show (Prompt::Icon::warning, "Receive:", "This command will overwrite current list. \nAre you sure?",
                      kWideOkCancel) != 0)
        return;

    rx->sendModeChange (eModeNo0);
    if (auto* main = HostAccess::mainComponent())
        main->setEditTabEnable (false);
    dc->PushEditBuf();
    rx->m_iTransferIndex = 0;
    dc->setCurProgNo (0, 0);
    rx->m_bRxAll = true;
    rx->sendProgDumpRequest (0);
}

bool ActionManager::executeQuit()
{
    // A running transfer is let finish (or stopped by the watchdog); its end quits.
    if (isTransferRunning())
    {
        m_bQuitAfterTx = true;
        return true;
    }

    auto* dc = HostAccess::dataCenter();
    bool anyChanged = false;
    if (dc != nullptr)
        for (bool changed : dc->m_bProgChanged)
            anyChanged = anyChanged || changed;

    if (dc != nullptr && dc->m_bConnected && anyChanged
        && Prompt::show (Prompt::Icon::question, "Update:", "Transmit all modified programs before quitting?",
                         { "  Yes ", "  No  " }) == 0)
    {
        executeTxProg (false, true);
        m_bQuitAfterTx = true;
        return true;
    }

    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
    return false;
}

bool ActionManager::isTransferRunning() const
{
    return m_pTransferWatchdog->isTransferRunning();
}

void ActionManager::transferReplyArrived (int function)
{
    m_pTransferWatchdog->replyArrived (function);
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
    hideDialog (m_pAboutDialogComponent);
    showDialogModal (*m_pMidiSetupComponent);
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
    m_iTimerEventNo = eTimerEventNone;
    stopTimer();
    runTimerEvent (event);

    // What waited behind the end of a transfer counts its delay from now.
    if (m_iNextEventNo != eTimerEventNone)
    {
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
    if (p >= 0 && p < 200)
        ram->selectRow (p, false, true);
    else if (p >= 200 && p < 400)
        rom->selectRow (p - 200, false, true);
}

void ActionManager::runTimerEvent (int event)
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr)
        return;

    auto* receiver = HostAccess::midiReceiver();
    auto* lib = HostAccess::libComponent();
    auto* main = HostAccess::mainComponent();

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
            reselectSelectedProgram();
            if (lib != nullptr)
                lib->setTxRxEnable (true);
            if (main != nullptr)
                main->setEditTabEnable (true);
            // Only a saved copy comes back: outside a transfer it holds nothing of the user's.
            if (dc->m_bEditBufSaved)
            {
                dc->PopEditBuf();
                if (receiver != nullptr)
                    receiver->sendCurProgDump();
            }
            if (receiver != nullptr)
                receiver->sendChangeMessage();
            if (main != nullptr)
                main->changeListenerCallback (nullptr);
            if (m_bQuitAfterTx)
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit();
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
