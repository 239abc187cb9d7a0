#pragma once

#include "MidiInPort.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class VirtualMidiBackend;

// One opening of a virtual input. Messages offered to it while it runs are
// delivered in order to its callback on a thread of its own; stop() and the
// destructor drop what is still queued and wait for a delivery in progress.
class VirtualMidiInPort : public MidiInPort
{
public:
    VirtualMidiInPort (VirtualMidiBackend& backend, int index, juce::String name, juce::MidiInputCallback* callback);
    ~VirtualMidiInPort() override;

    void start() override;
    void stop() override;
    juce::String getName() const override;

    int getIndex() const { return m_index; }
    bool isRunning();

    // Any thread: queues the message when the port runs; answers false (dropped) otherwise.
    bool offer (const juce::MidiMessage& message);

private:
    void run();
    int dropQueued();   // called with m_queueLock held

    VirtualMidiBackend& m_backend;         // outlives every port it opened
    const int m_index;
    const juce::String m_name;
    juce::MidiInputCallback* m_callback;   // not owned; outlives the port

    std::mutex m_deliveryLock;             // held by the delivery thread for the whole of one delivery
    std::mutex m_queueLock;                // guards the three fields below
    std::condition_variable m_wake;
    std::deque<juce::MidiMessage> m_queue;
    bool m_bRunning = false;
    bool m_bExit = false;
    std::thread m_thread;                  // the delivery thread

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VirtualMidiInPort)
};
