/*
 * Stands in for the system's MIDI ports: what is sent on an output ends up in a timed log, and
 * what is injected into an input passes through the queue of each running port opened on it to
 * that port's callback. Sending logs the message first and then calls onSent, both on the sender's
 * thread. The log, the list of open inputs and the delivered messages have a mutex each. An atomic
 * count of messages taken but not yet finished is what waitUntilDelivered polls.
 */
#include "VirtualMidiBackend.h"

#include "HexBytes.h"
#include "Pause.h"
#include "VirtualMidiInPort.h"
#include "VirtualMidiOutPort.h"

#include <algorithm>
#include <thread>

std::string VirtualMidiBackend::Entry::toString() const
{
    // A pause entry keeps the default output of -1, so the sign alone tells the two kinds of entry
    // apart.
    if (output < 0)
        return "pause " + std::to_string (pauseMs) + " ms";
    return HexBytes::of (bytes);
}

VirtualMidiBackend::VirtualMidiBackend (juce::StringArray inputNames, juce::StringArray outputNames,
                                        int defaultInput, int defaultOutput)
{
    setPorts (std::move (inputNames), std::move (outputNames), defaultInput, defaultOutput);
}

VirtualMidiBackend::~VirtualMidiBackend()
{
    // The handler captures this backend, so it must be gone before the object is; a backend that
    // never recorded pauses leaves the handler as it is.
    if (m_bPausesRecorded)
        Pause::setHandler ({});
    jassert (m_openInputs.empty());   // every input must be closed before its backend goes
}

void VirtualMidiBackend::setPorts (juce::StringArray inputNames, juce::StringArray outputNames,
                                   int defaultInput, int defaultOutput)
{
    m_inputNames = std::move (inputNames);
    m_outputNames = std::move (outputNames);
    m_defaultInput = defaultInput;
    m_defaultOutput = defaultOutput;
}

juce::StringArray VirtualMidiBackend::getInputNames() { return m_inputNames; }
juce::StringArray VirtualMidiBackend::getOutputNames() { return m_outputNames; }
int VirtualMidiBackend::getDefaultInputIndex() { return m_defaultInput; }
int VirtualMidiBackend::getDefaultOutputIndex() { return m_defaultOutput; }

MidiInPort* VirtualMidiBackend::openInput (int index, juce::MidiInputCallback* callback)
{
    if (! juce::isPositiveAndBelow (index, m_inputNames.size()) || callback == nullptr)
        return nullptr;

    // The constructor already starts the delivery thread, but the port refuses messages until
    // start(), and inject finds it only once it is in the list.
    auto* port = new VirtualMidiInPort (*this, index, m_inputNames[index], callback);
    const std::lock_guard<std::mutex> l (m_portsLock);
    m_openInputs.push_back (port);
    return port;
}

MidiOutPort* VirtualMidiBackend::openOutput (int index)
{
    if (! juce::isPositiveAndBelow (index, m_outputNames.size()))
        return nullptr;
    return new VirtualMidiOutPort (*this, index, m_outputNames[index]);
}

//==============================================================================
void VirtualMidiBackend::recordPauses (bool alsoSleep)
{
    m_bPausesRecorded = true;
    Pause::setHandler ([this, alsoSleep] (int ms)
    {
        recordPause (ms);
        if (alsoSleep)
            juce::Thread::sleep (ms);
    });
}

void VirtualMidiBackend::recordSent (int output, const juce::MidiMessage& message)
{
    {
        Entry e;
        e.output = output;
        e.bytes = juce::MemoryBlock (message.getRawData(), (size_t) message.getRawDataSize());
        e.timeMs = juce::Time::getMillisecondCounterHiRes();
        const std::lock_guard<std::mutex> l (m_logLock);
        m_log.push_back (std::move (e));
    }
    // Called with the log lock released, so the handler may read the log or cause another send
    // without deadlocking.
    if (onSent)
        onSent (output, message);
}

void VirtualMidiBackend::recordPause (int ms)
{
    Entry e;
    e.pauseMs = ms;
    e.timeMs = juce::Time::getMillisecondCounterHiRes();
    const std::lock_guard<std::mutex> l (m_logLock);
    m_log.push_back (std::move (e));
}

std::vector<VirtualMidiBackend::Entry> VirtualMidiBackend::getEntries() const
{
    const std::lock_guard<std::mutex> l (m_logLock);
    return m_log;
}

juce::StringArray VirtualMidiBackend::getLog() const
{
    juce::StringArray lines;
    // getEntries returns a copy, so the formatting runs without the lock and senders are not held
    // up.
    for (auto& e : getEntries())
        lines.add (juce::String (e.toString()));
    return lines;
}

juce::StringArray VirtualMidiBackend::takeLog()
{
    auto lines = getLog();
    clearLog();
    return lines;
}

void VirtualMidiBackend::clearLog()
{
    const std::lock_guard<std::mutex> l (m_logLock);
    m_log.clear();
}

//==============================================================================
int VirtualMidiBackend::inject (int input, const juce::MidiMessage& message)
{
    int taken = 0;
    // Held across the offers, so that a port being destroyed waits in portClosing until this loop
    // is done with it. The port's queue lock is taken inside this one; the reverse order would
    // risk a deadlock.
    const std::lock_guard<std::mutex> l (m_portsLock);
    for (auto* port : m_openInputs)
    {
        if (port->getIndex() != input)
            continue;
        // Counted first, so that a quick delivery never drives the count below zero.
        ++m_undelivered;
        if (port->offer (message))
            ++taken;
        else
            --m_undelivered;
    }
    return taken;
}

bool VirtualMidiBackend::waitUntilDelivered (int timeoutMs) const
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (m_undelivered.load() > 0)
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

std::vector<juce::MidiMessage> VirtualMidiBackend::getDelivered() const
{
    const std::lock_guard<std::mutex> l (m_deliveredLock);
    return m_delivered;
}

void VirtualMidiBackend::clearDelivered()
{
    const std::lock_guard<std::mutex> l (m_deliveredLock);
    m_delivered.clear();
}

int VirtualMidiBackend::getNumRunningInputs (int input) const
{
    const std::lock_guard<std::mutex> l (m_portsLock);
    return (int) std::count_if (m_openInputs.begin(), m_openInputs.end(),
                                [input] (VirtualMidiInPort* p) { return p->getIndex() == input && p->isRunning(); });
}

void VirtualMidiBackend::portStarted (int input)
{
    // The port is already running and has released its queue lock, so a message injected from this
    // hook is accepted.
    if (onInputStarted)
        onInputStarted (input);
}

void VirtualMidiBackend::portClosing (VirtualMidiInPort* port)
{
    const std::lock_guard<std::mutex> l (m_portsLock);
    m_openInputs.erase (std::remove (m_openInputs.begin(), m_openInputs.end(), port), m_openInputs.end());
}

// Balances the increments in inject for messages a stop threw away; without it waitUntilDelivered
// would run into its time-out.
void VirtualMidiBackend::messagesDropped (int count)
{
    m_undelivered -= count;
}

void VirtualMidiBackend::messageDelivered (int, const juce::MidiMessage& message)
{
    {
        const std::lock_guard<std::mutex> l (m_deliveredLock);
        m_delivered.push_back (message);
    }
    // Lowered only after the message is stored, so that whoever waited for zero finds it in
    // getDelivered().
    --m_undelivered;
}
