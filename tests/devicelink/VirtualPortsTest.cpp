// The virtual ports behave as the framework's do where the device link relies
// on it: in-order delivery on a thread of its own, nothing for a closed input,
// and stopping or deleting an input waits for a delivery in progress.

#include "HexBytes.h"
#include "Pause.h"
#include "VirtualMidiBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{
    // Holds each delivery until released, and notes the thread and the order.
    class HoldingCallback : public juce::MidiInputCallback
    {
    public:
        HoldingCallback() = default;

        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
        {
            m_thread = std::this_thread::get_id();
            m_bInside = true;
            while (m_bHold)
                std::this_thread::yield();
            m_received.push_back (m.getRawData()[1]);
            m_bInside = false;
        }

        std::atomic<bool> m_bHold { false };
        std::atomic<bool> m_bInside { false };
        std::thread::id m_thread;          // written by the delivery thread
        std::vector<int> m_received;       // written by the delivery thread, read once it is idle

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoldingCallback)
    };

    juce::MidiMessage programChange (int n)
    {
        return juce::MidiMessage::programChange (1, n);
    }
}

TEST (VirtualPorts, DeliverInOrderOnAThreadOfTheirOwn)
{
    VirtualMidiBackend backend;
    HoldingCallback callback;
    std::unique_ptr<MidiInPort> in (backend.openInput (0, &callback));
    ASSERT_NE (nullptr, in);
    EXPECT_EQ (0, backend.inject (0, programChange (1)));   // not started yet: dropped
    in->start();
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ (1, backend.inject (0, programChange (n)));
    ASSERT_TRUE (backend.waitUntilDelivered());
    ASSERT_EQ (100u, callback.m_received.size());
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ (n, callback.m_received[(size_t) n]);
    EXPECT_NE (std::this_thread::get_id(), callback.m_thread);
    EXPECT_EQ (100u, backend.getDelivered().size());

    in.reset();
    EXPECT_EQ (0, backend.inject (0, programChange (1)));   // closed: dropped
    EXPECT_EQ (nullptr, backend.openInput (1, &callback));
    EXPECT_EQ (nullptr, backend.openOutput (-1));
}

TEST (VirtualPorts, StopAndDeleteWaitForADeliveryInProgress)
{
    for (bool deleteIt : { false, true })
    {
        VirtualMidiBackend backend;
        HoldingCallback callback;
        std::unique_ptr<MidiInPort> in (backend.openInput (0, &callback));
        in->start();
        callback.m_bHold = true;
        backend.inject (0, programChange (1));
        backend.inject (0, programChange (2));   // still queued when the port stops: dropped
        while (! callback.m_bInside)
            std::this_thread::yield();

        std::atomic<bool> returned { false };
        std::thread closer ([&]
        {
            if (deleteIt)
                in.reset();
            else
                in->stop();
            returned = true;
        });
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        EXPECT_FALSE (returned) << "returned while a delivery was in progress";
        callback.m_bHold = false;
        closer.join();
        EXPECT_FALSE (callback.m_bInside);
        EXPECT_TRUE (backend.waitUntilDelivered());
        EXPECT_EQ (std::vector<int> { 1 }, callback.m_received);
    }
}

TEST (VirtualPorts, OutputsRecordEveryMessageAndPause)
{
    VirtualMidiBackend backend ({ "In" }, { "Out A", "Out B" }, 0, 1);
    backend.recordPauses (false);
    std::unique_ptr<MidiOutPort> a (backend.openOutput (0)), b (backend.openOutput (1));
    EXPECT_EQ ("Out B", b->getName().toStdString());
    EXPECT_EQ (1, backend.getDefaultOutputIndex());
    a->sendMessageNow (HexBytes::message ("F0 7E 7F 06 01 F7"));
    Pause::wait (200);
    b->sendMessageNow (HexBytes::message ("C5 17"));
    const auto entries = backend.getEntries();
    ASSERT_EQ (3u, entries.size());
    EXPECT_EQ (0, entries[0].output);
    EXPECT_EQ (1, entries[2].output);
    EXPECT_EQ ("F0 7E 7F 06 01 F7\npause 200 ms\nC5 17", backend.takeLog().joinIntoString ("\n").toStdString());
    EXPECT_TRUE (backend.getLog().isEmpty());
}
