#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <deque>
#include <functional>

// Carries incoming MIDI messages from the delivery thread to the message
// thread, in arrival order. push() may be called from any thread; the target
// runs on the message thread only, one message at a time.
class IncomingMidiQueue : private juce::AsyncUpdater
{
public:
    explicit IncomingMidiQueue (std::function<void (const juce::MidiMessage&)> target);
    ~IncomingMidiQueue() override;

    void push (const juce::MidiMessage& message);

    // Message thread: handles everything queued so far, and what arrives meanwhile.
    void drain();

    int getNumPending() const;

private:
    void handleAsyncUpdate() override;

    std::function<void (const juce::MidiMessage&)> m_target;
    juce::CriticalSection m_lock;
    std::deque<juce::MidiMessage> m_messages;   // guarded by m_lock
    bool m_bDraining = false;                   // message thread only

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IncomingMidiQueue)
};
