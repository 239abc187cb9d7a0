#pragma once

#include <juce_events/juce_events.h>

class ActionManager;

// Notices a Receive All or Transmit All whose awaited replies have stopped:
// after kTimeoutMs without one, it has the device link end the transfer as
// stopped (MidiReceiver::endTransfer), which does the rest. Every awaited reply
// starts the wait again, so a slow unit that answers is never cut off. A
// Receive All also waits for the unit's mode data after its last program.
// Message thread only.
class TransferWatchdog : private juce::Timer
{
public:
    static constexpr int kTimeoutMs = 5000;
    static constexpr int kCheckIntervalMs = 100;

    explicit TransferWatchdog (ActionManager& owner);
    ~TransferWatchdog() override;

    // The device link, before it handles a maker message with this function byte.
    void replyArrived (int function);

    // A bulk transfer runs, or a Receive All still awaits the unit's mode data.
    bool isTransferRunning() const;

private:
    enum class Phase { idle, receiving, transmitting, awaitingModeData };

    void timerCallback() override;
    Phase phaseNow() const;
    void updatePhase();

    ActionManager& m_owner;   // owns this watchdog; the events go through it
    Phase m_phase = Phase::idle;
    double m_dLastReplyMs = 0;   // juce::Time::getMillisecondCounterHiRes of the last awaited reply or phase change

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransferWatchdog)
};
