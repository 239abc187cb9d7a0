// A flood of input from another thread while the message thread keeps
// replacing the input port: no deadlock, and every message that an open
// input delivered is handled exactly once, in order.

#include "DeviceLinkFixture.h"

#include "DataCenter.h"
#include "Host.h"
#include "MidiReceiver.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
    constexpr int kMessages = 20000;

    // Message k sets value index 18 + k % 12 to (k / 12) % 100; k itself rides
    // behind the bytes the handler reads.
    juce::MidiMessage numbered (int k)
    {
        const juce::uint8 bytes[] = { 0xF0, 0x7D, 0x30, 0x08, 0x01, 0x0F, 0x41, 0x01,
                                      (juce::uint8) (18 + k % 12), 0x00, (juce::uint8) ((k / 12) % 100),
                                      (juce::uint8) (k / 128), (juce::uint8) (k % 128), 0xF7 };
        return juce::MidiMessage (bytes, (int) sizeof (bytes));
    }

    int numberOf (const juce::MidiMessage& m)
    {
        return m.getRawData()[11] * 128 + m.getRawData()[12];
    }

    // Ends the process if the test has not finished in time: a deadlock would hang it for ever.
    class Watchdog
    {
    public:
        explicit Watchdog (int seconds)
            : m_thread ([this, seconds]
              {
                  std::unique_lock<std::mutex> l (m_lock);
                  if (! m_wake.wait_for (l, std::chrono::seconds (seconds), [this] { return m_bDone; }))
                  {
                      std::fprintf (stderr, "stress test still running after %d s: deadlock\n", seconds);
                      std::abort();
                  }
              })
        {
        }

        ~Watchdog()
        {
            {
                const std::lock_guard<std::mutex> l (m_lock);
                m_bDone = true;
            }
            m_wake.notify_all();
            m_thread.join();
        }

    private:
        std::mutex m_lock;
        std::condition_variable m_wake;
        bool m_bDone = false;
        std::thread m_thread;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Watchdog)
    };

    void flood (VirtualMidiBackend& backend, std::atomic<bool>& done)
    {
        for (int k = 0; k < kMessages; ++k)
        {
            backend.inject (0, numbered (k));
            if (k % 20 == 0)
                std::this_thread::sleep_for (std::chrono::microseconds (50));
        }
        done = true;
    }
}

using Stress = DeviceLinkFixture;

TEST_F (Stress, FloodWhileTheInputIsReplacedAgainAndAgain)
{
    const Watchdog watchdog (120);

    // Every handled maker message sends the pending mode request again; at that
    // moment the edit buffer shows the effect of the message just handled.
    rx().m_bModeReqPending = true;
    std::vector<std::array<int, 12>> seen;
    m_backend.onSent = [&] (int, const juce::MidiMessage& m)
    {
        if (m.getRawDataSize() == 8 && m.getRawData()[6] == 0x12)
        {
            std::array<int, 12> values {};
            for (int i = 0; i < 12; ++i)
                values[(size_t) i] = dc().getFxValue (18 + i);
            seen.push_back (values);
        }
    };

    std::atomic<bool> done { false };
    std::thread producer ([&] { flood (m_backend, done); });
    int reopenings = 0;
    while (! done)
    {
        rx().openMIDIInPort (0);
        ++reopenings;
        if (reopenings % 8 == 0)
            pumpFor (1);
        else
            rx().handlePendingMessages();
    }
    producer.join();
    ASSERT_TRUE (m_backend.waitUntilDelivered());
    rx().handlePendingMessages();
    m_backend.onSent = nullptr;

    const auto delivered = m_backend.getDelivered();
    ASSERT_EQ (delivered.size(), seen.size()) << "handled a different number of messages than were delivered";
    EXPECT_GT (reopenings, 100);
    EXPECT_GT (delivered.size(), (size_t) kMessages / 10);
    EXPECT_LT (delivered.size(), (size_t) kMessages) << "no message fell between two openings";

    // Delivered in the order sent, each handled at its turn.
    int last = -1;
    for (size_t j = 0; j < delivered.size(); ++j)
    {
        const int k = numberOf (delivered[j]);
        ASSERT_GT (k, last) << "delivered out of order";
        last = k;
        ASSERT_EQ ((k / 12) % 100, seen[j][(size_t) (k % 12)]) << "message " << k << " handled out of turn";
    }
}

TEST_F (Stress, ReceiverDeletedDuringAFlood)
{
    const Watchdog watchdog (60);
    std::atomic<bool> done { false };
    std::thread producer ([&] { flood (m_backend, done); });
    while (m_backend.getDelivered().size() < 100 && ! done)
        rx().handlePendingMessages();

    rx().removeChangeListener (&m_notifications);
    rx().m_pLibComponent = nullptr;
    rx().m_pActionManager = nullptr;
    Host::destroyInstance();
    const auto deliveredAtDeletion = m_backend.getDelivered().size();
    producer.join();
    EXPECT_EQ (deliveredAtDeletion, m_backend.getDelivered().size());   // nothing reached a deleted receiver
    pumpFor (10);
}
