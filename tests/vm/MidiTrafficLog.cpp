/*
 * Keeps two lists of hexadecimal text, one for each direction, behind a single mutex. Readers get
 * copies, so they can walk a list while other threads go on adding to it.
 */
#include "MidiTrafficLog.h"

#include "HexBytes.h"

void MidiTrafficLog::addSent (const juce::MidiMessage& message)
{
    // Formatted before locking, so the lock is held just for the append.
    const juce::String hex (HexBytes::of (message));
    const std::lock_guard<std::mutex> lock (m_lock);
    m_sent.add (hex);
}

void MidiTrafficLog::addReceived (const juce::MidiMessage& message)
{
    const juce::String hex (HexBytes::of (message));
    const std::lock_guard<std::mutex> lock (m_lock);
    m_received.add (hex);
}

juce::StringArray MidiTrafficLog::getSent() const
{
    const std::lock_guard<std::mutex> lock (m_lock);
    return m_sent;
}

juce::StringArray MidiTrafficLog::getReceived() const
{
    const std::lock_guard<std::mutex> lock (m_lock);
    return m_received;
}

int MidiTrafficLog::getNumReceived() const
{
    const std::lock_guard<std::mutex> lock (m_lock);
    return m_received.size();
}

void MidiTrafficLog::clear()
{
    const std::lock_guard<std::mutex> lock (m_lock);
    m_sent.clear();
    m_received.clear();
}
