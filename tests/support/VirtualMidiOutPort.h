#pragma once

#include "MidiOutPort.h"

class VirtualMidiBackend;

// One opening of a virtual output: records what is sent on it in the backend's log.
class VirtualMidiOutPort : public MidiOutPort
{
public:
    VirtualMidiOutPort (VirtualMidiBackend& backend, int index, juce::String name);

    void sendMessageNow (const juce::MidiMessage& message) override;
    juce::String getName() const override;

private:
    VirtualMidiBackend& m_backend;   // outlives every port it opened
    const int m_index;
    const juce::String m_name;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VirtualMidiOutPort)
};
