#pragma once

#include "MidiPortBackend.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class VirtualMidiInPort;

// Named virtual MIDI ports for tests. Every message sent on an output is
// recorded byte for byte, together with the pauses when recordPauses() is on;
// messages injected into an input reach the callback of every running opening
// of it on a delivery thread, in order; injecting into a closed input drops the
// message. Thread-safe, but for the port lists: they are set on the message
// thread, and may change while ports are open, as the system's do when a
// device is plugged in or out; an open port keeps the position it had.
class VirtualMidiBackend : public MidiPortBackend
{
public:
    VirtualMidiBackend (juce::StringArray inputNames = { "Virtual In" },
                        juce::StringArray outputNames = { "Virtual Out" },
                        int defaultInput = 0, int defaultOutput = 0);
    ~VirtualMidiBackend() override;

    void setPorts (juce::StringArray inputNames, juce::StringArray outputNames, int defaultInput, int defaultOutput);

    juce::StringArray getInputNames() override;
    juce::StringArray getOutputNames() override;
    int getDefaultInputIndex() override;
    int getDefaultOutputIndex() override;
    MidiInPort* openInput (int index, juce::MidiInputCallback* callback) override;
    MidiOutPort* openOutput (int index) override;

    //==============================================================================
    // Output side: the log.
    struct Entry
    {
        int output = -1;            // the output's position; -1 for a pause
        juce::MemoryBlock bytes;    // the message sent
        int pauseMs = 0;
        double timeMs = 0;          // juce::Time::getMillisecondCounterHiRes() when recorded
        std::string toString() const;    // "F0 7E 7F 06 01 F7" or "pause 200 ms"
    };

    // Routes every pause into the log (until this backend goes); the sleep itself only when asked.
    void recordPauses (bool alsoSleep);
    std::vector<Entry> getEntries() const;
    juce::StringArray getLog() const;
    juce::StringArray takeLog();   // the log, which is cleared
    void clearLog();

    // Called on the sending thread after each message is recorded; set before traffic.
    std::function<void (int output, const juce::MidiMessage&)> onSent;

    //==============================================================================
    // Input side.

    // Offers the message to every running opening of the input; answers how many took it (0: dropped).
    int inject (int input, const juce::MidiMessage& message);
    // Waits until every message taken so far has been delivered (or dropped by a stop).
    bool waitUntilDelivered (int timeoutMs = 20000) const;
    // The messages delivered, in delivery order.
    std::vector<juce::MidiMessage> getDelivered() const;
    void clearDelivered();
    int getNumRunningInputs (int input) const;

    // Called on the message thread when an opening of an input starts (tests use it to inject early).
    std::function<void (int input)> onInputStarted;

private:
    friend class VirtualMidiInPort;
    friend class VirtualMidiOutPort;

    void portStarted (int input);
    void portClosing (VirtualMidiInPort* port);
    void messagesDropped (int count);
    void messageDelivered (int input, const juce::MidiMessage& message);
    void recordSent (int output, const juce::MidiMessage& message);
    void recordPause (int ms);

    juce::StringArray m_inputNames, m_outputNames;
    int m_defaultInput = 0, m_defaultOutput = 0;

    mutable std::mutex m_portsLock;
    std::vector<VirtualMidiInPort*> m_openInputs;   // guarded by m_portsLock; not owned (their openers own them)

    mutable std::mutex m_logLock;
    std::vector<Entry> m_log;                       // guarded by m_logLock

    mutable std::mutex m_deliveredLock;
    std::vector<juce::MidiMessage> m_delivered;     // guarded by m_deliveredLock

    std::atomic<int> m_undelivered { 0 };           // taken by a port, neither delivered nor dropped yet
    bool m_bPausesRecorded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VirtualMidiBackend)
};
