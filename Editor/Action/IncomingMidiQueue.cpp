/*
 * Moves MIDI messages to the message thread: push stores a copy under the lock and triggers an
 * async update, whose callback drains the queue through the target.
 */
#include "IncomingMidiQueue.h"

IncomingMidiQueue::IncomingMidiQueue (std::function<void (const juce::MidiMessage&)> target)
    : m_target (std::move (target))
{
}

IncomingMidiQueue::~IncomingMidiQueue()
{
    // No callback may arrive once the members are gone.
    cancelPendingUpdate();
}

void IncomingMidiQueue::push (const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (m_lock);
        m_messages.push_back (message);
    }
    triggerAsyncUpdate();
}

void IncomingMidiQueue::drain()
{
    // A handler never re-enters: messages arriving meanwhile wait their turn.
    if (m_bDraining)
        return;

    m_bDraining = true;
    for (;;)
    {
        juce::MidiMessage next;
        {
            const juce::ScopedLock sl (m_lock);
            if (m_messages.empty())
                break;
            next = m_messages.front();
            m_messages.pop_front();
        }
        // The lock is released here, so the target can push and the delivery thread is not held
        // up.
        m_target (next);
    }
    m_bDraining = false;
}

int IncomingMidiQueue::getNumPending() const
{
    const juce::ScopedLock sl (m_lock);
    return (int) m_messages.size();
}

void IncomingMidiQueue::handleAsyncUpdate()
{
    drain();
}
