#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <mutex>

// Messages that went each way through a port, as hexadecimal text, in order.
// Any thread may add and read.
class MidiTrafficLog
{
public:
    MidiTrafficLog() = default;

    void addSent (const juce::MidiMessage& message);
    void addReceived (const juce::MidiMessage& message);

    juce::StringArray getSent() const;
    juce::StringArray getReceived() const;
    int getNumReceived() const;
    void clear();

private:
    mutable std::mutex m_lock;
    juce::StringArray m_sent;       // guarded by m_lock
    juce::StringArray m_received;   // guarded by m_lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiTrafficLog)
};
