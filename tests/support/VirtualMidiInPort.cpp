/*
 * Queues offered messages and hands them to the callback one at a time, on a thread that lives
 * from the constructor to the destructor whether the port runs or not. The queue lock is held only
 * briefly, while the delivery lock spans a whole delivery so that stop() can wait for it. Where
 * both are held, the delivery lock is taken first.
 */
#include "VirtualMidiInPort.h"

#include "VirtualMidiBackend.h"

VirtualMidiInPort::VirtualMidiInPort (VirtualMidiBackend& backend, int index, juce::String name,
                                      juce::MidiInputCallback* callback)
    : m_backend (backend), m_index (index), m_name (std::move (name)), m_callback (callback)
{
    m_thread = std::thread ([this] { run(); });
}

VirtualMidiInPort::~VirtualMidiInPort()
{
    // Leaves the backend's list first, so that inject cannot offer a message to a port that is
    // being destroyed.
    m_backend.portClosing (this);
    stop();
    {
        const std::lock_guard<std::mutex> q (m_queueLock);
        m_bExit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void VirtualMidiInPort::start()
{
    {
        const std::lock_guard<std::mutex> q (m_queueLock);
        // Needs no wake-up: a stopped port's queue is empty, since offer refuses messages and stop
        // clears them.
        m_bRunning = true;
    }
    m_backend.portStarted (m_index);
}

// Must not be called from the callback: the delivery thread holds the delivery lock there and
// would wait for itself.
void VirtualMidiInPort::stop()
{
    int dropped = 0;
    {
        const std::lock_guard<std::mutex> q (m_queueLock);
        m_bRunning = false;
        dropped = dropQueued();
    }
    m_backend.messagesDropped (dropped);

    // Once the delivery in progress (if any) has returned, none can start: the
    // delivery thread checks m_bRunning while holding the delivery lock.
    const std::lock_guard<std::mutex> d (m_deliveryLock);
}

juce::String VirtualMidiInPort::getName() const
{
    return m_name;
}

bool VirtualMidiInPort::isRunning()
{
    const std::lock_guard<std::mutex> q (m_queueLock);
    return m_bRunning;
}

bool VirtualMidiInPort::offer (const juce::MidiMessage& message)
{
    {
        const std::lock_guard<std::mutex> q (m_queueLock);
        if (! m_bRunning)
            return false;
        m_queue.push_back (message);
    }
    m_wake.notify_one();
    return true;
}

int VirtualMidiInPort::dropQueued()
{
    const int n = (int) m_queue.size();
    m_queue.clear();
    return n;
}

void VirtualMidiInPort::run()
{
    for (;;)
    {
        {
            std::unique_lock<std::mutex> q (m_queueLock);
            m_wake.wait (q, [this] { return m_bExit || (m_bRunning && ! m_queue.empty()); });
            if (m_bExit)
                return;
        }

        const std::lock_guard<std::mutex> d (m_deliveryLock);
        juce::MidiMessage next;
        {
            const std::lock_guard<std::mutex> q (m_queueLock);
            // Checked again because the queue lock was free in between: a stop may have emptied
            // the queue meanwhile.
            if (! m_bRunning || m_queue.empty())
                continue;
            next = m_queue.front();
            m_queue.pop_front();
        }
        m_callback->handleIncomingMidiMessage (nullptr, next);
        m_backend.messageDelivered (m_index, next);
    }
}
