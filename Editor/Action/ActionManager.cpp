#include "ActionManager.h"

#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "Host.h"
#include "HostAccess.h"
#include "MainComponent.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

#include <cmath>

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    stopTimer();
}

juce::ApplicationCommandTarget* ActionManager::getNextCommandTarget()
{
    return nullptr;
}

void ActionManager::getAllCommands (juce::Array<juce::CommandID>&)
{
}

void ActionManager::getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&)
{
}

bool ActionManager::perform (const InvocationInfo&)
{
    return false;
}

void ActionManager::setProgNameTable (CProgNameTable* table) { m_pProgNameTable = table; }
void ActionManager::setProgNameTable2 (CProgNameTable2* table) { m_pProgNameTable2 = table; }
void ActionManager::setMidiSetupComponent (CMidiSetupComponent* dialog) { m_pMidiSetupComponent = dialog; }
void ActionManager::setAboutDialogComponent (CAboutDialogComponent* dialog) { m_pAboutDialogComponent = dialog; }
void ActionManager::setMenuEnable (bool enable) { m_bMenuEnable = enable; }

// The commands' bodies come with the commands themselves.
bool ActionManager::executeFileOpen() { return false; }
void ActionManager::executeFileSave() {}
void ActionManager::executeFileClose() {}
void ActionManager::executeWriteCurProg() {}
void ActionManager::executeTxProg (bool, bool) {}
void ActionManager::executeRxProg() {}
bool ActionManager::executeQuit() { return false; }
void ActionManager::executeCut() {}
void ActionManager::executeClear() {}
void ActionManager::executeCopy() {}
void ActionManager::executePaste() {}
void ActionManager::executeInsert() {}
void ActionManager::OpenMidiSetupDialog() {}
void ActionManager::OpenAboutDialog() {}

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
