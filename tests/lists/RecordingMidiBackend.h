#pragma once

#include "MidiPortBackend.h"

// A MIDI backend with no input and one output that records every message sent
// through it as a hex string ("B0 00 01").
class RecordingMidiBackend : public MidiPortBackend
{
public:
    RecordingMidiBackend() = default;

    juce::StringArray getInputNames() override { return {}; }
    juce::StringArray getOutputNames() override { return { "Recorder" }; }
    int getDefaultInputIndex() override { return -1; }
    int getDefaultOutputIndex() override { return 0; }
    MidiInPort* openInput (int, juce::MidiInputCallback*) override { return nullptr; }
    MidiOutPort* openOutput (int index) override;

    juce::StringArray m_sent;

    static juce::String toHex (const juce::MidiMessage& message);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingMidiBackend)
};
