#pragma once

#include "MidiPortBackend.h"
#include "MidiTrafficLog.h"

// Another backend's ports with a record of every message that crosses them:
// what the system sends on an output and what an input hands to its callback.
// The record may be read from any thread.
class TappedMidiPortBackend : public MidiPortBackend
{
public:
    explicit TappedMidiPortBackend (MidiPortBackend& inner);

    juce::StringArray getInputNames() override { return m_inner.getInputNames(); }
    juce::StringArray getOutputNames() override { return m_inner.getOutputNames(); }
    int getDefaultInputIndex() override { return m_inner.getDefaultInputIndex(); }
    int getDefaultOutputIndex() override { return m_inner.getDefaultOutputIndex(); }
    MidiInPort* openInput (int index, juce::MidiInputCallback* callback) override;
    MidiOutPort* openOutput (int index) override;

    // Sent: what the system sent on an output; received: what an input delivered.
    MidiTrafficLog log;

private:
    MidiPortBackend& m_inner;   // not owned; outlives this

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TappedMidiPortBackend)
};
