/*
 * Joins the unit and the port with one callback for each direction, and logs a message before
 * passing it on, so a request is on record before any answer it triggers.
 */
#include "AlsaUnitLink.h"

AlsaUnitLink::AlsaUnitLink (SimulatedUnit& unit, const juce::String& clientName, const juce::String& portName)
    : m_unit (unit),
      m_port (clientName, portName, [this] (const juce::MidiMessage& m) { fromHost (m); })
{
    m_unit.sendToHost = [this] (const juce::MidiMessage& m) { sendAsUnit (m); };
}

AlsaUnitLink::~AlsaUnitLink()
{
    m_unit.shutdown();
}

void AlsaUnitLink::sendAsUnit (const juce::MidiMessage& message)
{
    log.addSent (message);
    m_port.send (message);
}

void AlsaUnitLink::fromHost (const juce::MidiMessage& message)
{
    log.addReceived (message);
    m_unit.receiveFromHost (message);
}
