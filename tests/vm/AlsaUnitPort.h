#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <alsa/asoundlib.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// A sequencer client of its own with one port that others can read from and
// write to, as the unit's MIDI port appears to the system. Complete messages
// written to the port reach the callback on the port's own reading thread;
// send() goes to every reader of the port at once.
class AlsaUnitPort
{
public:
    AlsaUnitPort (const juce::String& clientName, const juce::String& portName,
                  std::function<void (const juce::MidiMessage&)> onMessage);
    ~AlsaUnitPort();

    bool isOpen() const { return m_seq != nullptr && m_port >= 0; }
    juce::String getPortName() const { return m_portName; }

    // Any thread; sends are serialised.
    bool send (const juce::MidiMessage& message);

private:
    void readLoop();
    void deliver (const juce::uint8* bytes, long size);

    juce::String m_portName;
    std::function<void (const juce::MidiMessage&)> m_onMessage;   // called on m_reader only
    snd_seq_t* m_seq = nullptr;                                    // owned
    int m_port = -1;
    snd_midi_event_t* m_encoder = nullptr;                         // owned; guarded by m_sendLock
    std::mutex m_sendLock;
    std::atomic<bool> m_stop { false };
    juce::MemoryBlock m_pendingSysEx;                              // m_reader only
    std::thread m_reader;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlsaUnitPort)
};
