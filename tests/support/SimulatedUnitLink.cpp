#include "SimulatedUnitLink.h"

SimulatedUnitLink::SimulatedUnitLink (SimulatedUnit& unit, VirtualMidiBackend& backend, int output, int input)
    : m_unit (unit), m_backend (backend)
{
    m_unit.sendToHost = [&backend, input] (const juce::MidiMessage& m) { backend.inject (input, m); };
    m_backend.onSent = [&unit, output] (int port, const juce::MidiMessage& m)
    {
        if (port == output)
            unit.receiveFromHost (m);
    };
}

SimulatedUnitLink::~SimulatedUnitLink()
{
    m_backend.onSent = nullptr;
    // The unit's thread may be sending: stop it before its output goes.
    m_unit.shutdown();
    m_unit.sendToHost = nullptr;
}
