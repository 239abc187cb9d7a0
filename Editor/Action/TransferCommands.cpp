/*
 * Asks the user for consent, then starts program writes and bulk transfers and decides whether a
 * quit goes ahead now or waits. A bulk transfer is only begun here: the commands set the flags and
 * index in the MidiReceiver and send the first message, and the rest follows from the unit's
 * replies. Both bulk commands go through prepareTransfer first, because it saves the state that
 * the end of the transfer puts back. The quit flag in the ActionManager links the two halves:
 * executeQuit raises it and transferStopped drops it.
 */
#include "TransferCommands.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "DataCenter.h"
#include "HostAccess.h"
#include "MainComponent.h"
#include "MidiReceiver.h"
#include "Prompt.h"

#include <utility>

namespace
{
    // The callers take result 0, the first button, as consent, so the accepting label must stay
    // first; with the two swapped, Cancel would start the write or transfer.
    const juce::StringArray kOkCancel { " OK ", "Cancel" };
    const juce::StringArray kWideOkCancel { "  OK  ", "Cancel" };

    // The start shared by both transfers: the unit in mode 0, the controls off, the edit buffer saved.
    void prepareTransfer (MidiReceiver& rx)
    {
        rx.sendModeChange (eModeNo0);
        if (auto* main = HostAccess::mainComponent())
            main->setEditTabEnable (false);
        // The first save also notes the current program number, so it has to happen before a
        // command changes that number, as executeRxProg does right afterwards.
        rx.saveEditBuf();
    }
}

void TransferCommands::askWriteCurProg (ActionManager& actions)
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr)
        return;

    // The question shows the number modulo 200, so 215 reads as 015. For numbers from 200 up,
    // executeWriteCurProg then asks a second time.
    const int p = dc->m_iSelProgNo;
    if (Prompt::show (Prompt::Icon::warning, "Write:",
                      juce::String::formatted ("Write current program to %03d\nAre you sure?", p % 200),
                      kOkCancel) == 0)
        executeWriteCurProg (actions);
}

void TransferCommands::executeWriteCurProg (ActionManager& actions)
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
    // Checked after the subtraction: 215 has become 15 and passes, while a negative number or one
    // still beyond the user programs ends the command before the list or the unit is touched.
    if (! juce::isPositiveAndBelow (p, DataCenter::kNumUserProgs))
        return;

    auto* list = actions.m_pProgNameTable;
    const unsigned char* edit = dc->getEditBuf();
    bool rowChanged = false;
    if (list != nullptr)
        for (int j = 0; j < DataCenter::kProgBytes; ++j)
        {
            // Compared before the next line overwrites the row, otherwise the difference would be
            // lost. Only the low eight bits count, so a stored 0x105 equals an edit byte of 0x05.
            rowChanged = rowChanged || (list->getProgParam (p, j) & 0xFF) != edit[j];
            list->setProgParam (p, j, edit[j]);
        }

    rx->sendCurProgWrite (p);

    if (list != nullptr)
    {
        list->setDispProgName (p, dc->getCurProgName());
        list->repaint();
    }
    // The selection follows the write: after 215 was written to row 15, program 15 is the selected
    // and current one.
    dc->m_iSelProgNo = p % 400;
    dc->setCurProgNo (p);
    // The mark tells what the unit lacks: a write that reached no unit leaves the row marked.
    if (dc->m_bConnected)
        dc->m_bProgChanged[p] = false;
    else if (rowChanged)
        dc->m_bProgChanged[p] = true;
}

bool TransferCommands::executeTxProg (ActionManager& actions, bool confirm, bool changedOnly)
{
    auto* dc = HostAccess::dataCenter();
    auto* rx = HostAccess::midiReceiver();
    // Never a second transfer on top of a running one.
    if (dc == nullptr || rx == nullptr || actions.isTransferRunning())
        return false;

    int first = 0;
    if (changedOnly)
    {
        // Finds the lowest marked program, where the transfer starts: with 3 and 7 marked, first
        // becomes 3. Without changedOnly it stays 0.
        while (first < DataCenter::kNumUserProgs && ! dc->m_bProgChanged[first])
            ++first;
        if (first == DataCenter::kNumUserProgs)
            return false;   // nothing changed, nothing to send
    }

    // Asked before prepareTransfer, so a refusal leaves the unit's mode, the edit tab and the
    // saved edit buffer as they were.
    if (confirm)
    {
        const juce::String model = dc->m_ucModel == 8 ? "quado" : "lumo";
        if (Prompt::show (Prompt::Icon::warning, "Transmit:",
                          "This command will overwrite 200 programs of your TALISMA " + model + ". \nAre you sure?",
                          kOkCancel) != 0)
            return false;
    }

    prepareTransfer (*rx);
    rx->m_bTxAll = true;
    rx->m_bTxChangedOnly = changedOnly;
    rx->m_iTransferIndex = first;
    rx->transmitProgram (first);
    return true;
}

void TransferCommands::executeRxProg (ActionManager& actions)
{
    auto* dc = HostAccess::dataCenter();
    auto* rx = HostAccess::midiReceiver();
    if (dc == nullptr || rx == nullptr || actions.isTransferRunning())
        return;

    if (! confirmReceive())
        return;

    prepareTransfer (*rx);
    rx->m_iTransferIndex = 0;
    // Must follow prepareTransfer; set earlier, program 0 would be noted as the one to return to.
    dc->setCurProgNo (0, 0);
    rx->m_bRxAll = true;
    rx->sendProgDumpRequest (0);
}

bool TransferCommands::confirmReceive()
{
    return Prompt::show (Prompt::Icon::warning, "Receive:", "This command will overwrite current list. \nAre you sure?",
                         kWideOkCancel) == 0;
}

bool TransferCommands::executeQuit (ActionManager& actions)
{
    // A running transfer is let finish; its end quits (unless the unit stops answering).
    if (actions.isTransferRunning())
    {
        actions.m_bQuitAfterTx = true;
        return true;
    }

    auto* dc = HostAccess::dataCenter();
    // The question appears only when a connected unit lacks changes. Any answer but Yes, or a null
    // data center, goes on to quit.
    if (dc != nullptr && dc->m_bConnected && dc->isAnyProgChanged()
        && Prompt::show (Prompt::Icon::question, "Update:", "Transmit all modified programs before quitting?",
                         { "  Yes ", "  No  " }) == 0)
    {
        // Only the transmit started here is waited for: when another transfer
        // began while the question was up, the program stays open, its
        // programs still marked, and the next quit asks again.
        if (executeTxProg (actions, false, true))
            actions.m_bQuitAfterTx = true;
        return true;
    }

    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
    return false;
}

void TransferCommands::transferStopped (ActionManager& actions, bool receiving, int atProgram)
{
    // Read and cleared before the warning opens, so a quit requested while it is showing is not
    // wiped afterwards.
    const bool quitDropped = std::exchange (actions.m_bQuitAfterTx, false);

    // Program 7 gives "stopped at program 007". The 5 seconds are plain text and have to be
    // changed together with TransferWatchdog::kTimeoutMs.
    juce::String text = (receiving ? "Receive All" : "Transmit All")
                        + juce::String::formatted (" stopped at program %03d:\n", atProgram)
                        + "the unit did not answer for 5 seconds.";
    if (quitDropped)
        text << (receiving ? "\nThe program stays open; the programs not received keep what the list held."
                           : "\nThe program stays open; the programs not sent are still marked as changed.");
    Prompt::show (Prompt::Icon::warning, "Warning:", text, { "  OK  " });
}
