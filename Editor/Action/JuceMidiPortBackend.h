#pragma once

#include "MidiPortBackend.h"

// The framework's MIDI ports (ALSA on Linux), addressed by position in the
// framework's device lists.
class JuceMidiPortBackend : public MidiPortBackend
{
public:
    JuceMidiPortBackend();

    juce::StringArray getInputNames() override;
    juce::StringArray getOutputNames() override;
    int getDefaultInputIndex() override;
    int getDefaultOutputIndex() override;
    MidiInPort* openInput (int index, juce::MidiInputCallback* callback) override;
    MidiOutPort* openOutput (int index) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JuceMidiPortBackend)
};
