/*
 * Passes each message straight to the backend, so the logging and the onSent hook run on the
 * sender's thread.
 */
#include "VirtualMidiOutPort.h"

#include "VirtualMidiBackend.h"

VirtualMidiOutPort::VirtualMidiOutPort (VirtualMidiBackend& backend, int index, juce::String name)
    : m_backend (backend), m_index (index), m_name (std::move (name))
{
}

void VirtualMidiOutPort::sendMessageNow (const juce::MidiMessage& message)
{
    m_backend.recordSent (m_index, message);
}

juce::String VirtualMidiOutPort::getName() const
{
    return m_name;
}
