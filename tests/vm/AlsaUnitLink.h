#pragma once

#include "AlsaUnitPort.h"
#include "MidiTrafficLog.h"
#include "SimulatedUnit.h"

// Serves a simulated unit on a sequencer port of its own: what the system
// writes to the port reaches the unit, and the unit's messages go out to the
// port's readers. Keeps a record of both directions. The unit outlives the
// link; the link shuts the unit down before it closes the port.
class AlsaUnitLink
{
public:
    AlsaUnitLink (SimulatedUnit& unit, const juce::String& clientName, const juce::String& portName);
    ~AlsaUnitLink();

    bool isOpen() const { return m_port.isOpen(); }

    // Sends a message as the unit, past the unit's model (any thread).
    void sendAsUnit (const juce::MidiMessage& message);

    // Received: what reached the unit; sent: what the unit sent.
    MidiTrafficLog log;

private:
    void fromHost (const juce::MidiMessage& message);

    SimulatedUnit& m_unit;
    AlsaUnitPort m_port;   // after the log: its reading thread stops before the log goes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlsaUnitLink)
};
