#include "TransferWatchdog.h"

#include "ActionManager.h"
#include "DataCenter.h"
#include "HostAccess.h"
#include "MidiReceiver.h"
#include "Prompt.h"
#include "UnitProtocol.h"

namespace
{
    double now() { return juce::Time::getMillisecondCounterHiRes(); }
}

TransferWatchdog::TransferWatchdog (ActionManager& owner)
    : m_owner (owner)
{
    startTimer (kCheckIntervalMs);
}

TransferWatchdog::~TransferWatchdog()
{
    stopTimer();
}

TransferWatchdog::Phase TransferWatchdog::phaseNow() const
{
    auto* rx = HostAccess::midiReceiver();
    // Only the watchdog of the device link's own ActionManager looks after its transfers.
    if (rx == nullptr || HostAccess::actionManager() != &m_owner)
        return Phase::idle;
    if (rx->m_bRxAll)
        return Phase::receiving;
    if (rx->m_bTxAll)
        return Phase::transmitting;
    if ((m_phase == Phase::receiving || m_phase == Phase::awaitingModeData) && rx->m_bModeReqPending)
        return Phase::awaitingModeData;
    return Phase::idle;
}

void TransferWatchdog::updatePhase()
{
    const Phase phase = phaseNow();
    if (phase != m_phase)
    {
        m_phase = phase;
        m_dLastReplyMs = now();
    }
}

bool TransferWatchdog::isTransferRunning() const
{
    return phaseNow() != Phase::idle;
}

void TransferWatchdog::replyArrived (int function)
{
    updatePhase();

    bool awaited = false;
    switch (m_phase)
    {
        case Phase::receiving:
            awaited = function == UnitProtocol::fnProgDump || function == UnitProtocol::fnCurProgDump
                      || function == UnitProtocol::fnRetry;
            break;
        case Phase::transmitting:     awaited = function == UnitProtocol::fnWriteCompleted; break;
        case Phase::awaitingModeData: awaited = function == UnitProtocol::fnModeData; break;
        case Phase::idle:             break;
    }
    if (awaited)
        m_dLastReplyMs = now();
}

void TransferWatchdog::timerCallback()
{
    updatePhase();
    if (m_phase == Phase::idle || now() - m_dLastReplyMs < kTimeoutMs)
        return;

    // A reply may wait in the incoming queue behind a busy message thread.
    if (auto* rx = HostAccess::midiReceiver())
        rx->handlePendingMessages();
    updatePhase();
    if (m_phase == Phase::idle || now() - m_dLastReplyMs < kTimeoutMs)
        return;

    if (auto* rx = HostAccess::midiReceiver())
        stopTransfer (*rx);
}

void TransferWatchdog::stopTransfer (MidiReceiver& rx)
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr)
        return;

    const Phase phase = m_phase;
    const int at = rx.m_iTransferIndex;

    if (phase == Phase::transmitting && rx.m_bTxChangedOnly && juce::isPositiveAndBelow (at, DataCenter::kNumUserProgs))
        dc->m_bProgChanged[at] = true;   // sent, but never confirmed

    rx.m_bRxAll = false;
    rx.m_bTxAll = false;
    rx.m_bTxChangedOnly = false;
    rx.m_bModeReqPending = false;
    // The automatic Receive All saves the edit buffer only once the current program arrived.
    if (! dc->m_bEditBufSaved)
        dc->PushEditBuf();
    m_phase = Phase::idle;

    // No second check while the box is up.
    stopTimer();
    if (phase != Phase::awaitingModeData)
    {
        const juce::String transfer = phase == Phase::receiving ? "Receive All" : "Transmit All";
        Prompt::show (Prompt::Icon::warning, "Warning:",
                      transfer + juce::String::formatted (" stopped at program %03d:\n", at)
                          + "the unit did not answer for 5 seconds.",
                      { "  OK  " });
    }
    startTimer (kCheckIntervalMs);

    m_owner.setTimerEventReq (eTimerEventBulkEnd, 200);
}
