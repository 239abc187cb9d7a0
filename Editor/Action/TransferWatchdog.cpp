/*
 * Polls the receiver's transfer flags and ends a transfer as stopped when no awaited reply has
 * come within kTimeoutMs. Timer and replies both derive the phase from those flags, and a change
 * of phase restarts the clock.
 */
#include "TransferWatchdog.h"

#include "ActionManager.h"
#include "HostAccess.h"
#include "MidiReceiver.h"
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
    // A pending mode request counts as part of a transfer only right after receiving; one sent on
    // its own leaves the watchdog idle.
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
    // Asks the flags rather than m_phase, so a transfer just started counts before the next timer
    // tick.
    return phaseNow() != Phase::idle;
}

void TransferWatchdog::replyArrived (int function)
{
    // A reply may come before the first tick of a transfer, with m_phase still idle.
    updatePhase();

    // Other traffic, such as parameter changes, does not prolong a transfer whose replies have
    // ceased.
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
    // The messages just handled may have restarted the clock or ended the transfer, so both tests
    // are repeated.
    updatePhase();
    if (m_phase == Phase::idle || now() - m_dLastReplyMs < kTimeoutMs)
        return;

    auto* rx = HostAccess::midiReceiver();
    if (rx == nullptr)
        return;

    // No second check while the warning is up.
    stopTimer();
    m_phase = Phase::idle;
    rx->endTransfer (TransferEnd::stopped);
    startTimer (kCheckIntervalMs);
}
