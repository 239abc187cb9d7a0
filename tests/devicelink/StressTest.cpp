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
#include <limits>
#include <thread>

namespace
{
    // Message k sets value index 18 + k % 12 to (k / 12) % 100; k itself rides
    // behind the bytes the handler reads, in three bytes of seven bits.
    juce::MidiMessage numbered (int k)
    {
        const juce::uint8 bytes[] = { 0xF0, 0x7D, 0x30, 0x08, 0x01, 0x0F, 0x41, 0x01,
                                      (juce::uint8) (18 + k % 12), 0x00, (juce::uint8) ((k / 12) % 100),
                                      (juce::uint8) ((k >> 14) & 0x7F), (juce::uint8) ((k >> 7) & 0x7F),
                                      (juce::uint8) (k & 0x7F), 0xF7 };
        return juce::MidiMessage (bytes, (int) sizeof (bytes));
    }

    int numberOf (const juce::MidiMessage& m)
    {
        const auto* d = m.getRawData();
        return (d[11] << 14) | (d[12] << 7) | d[13];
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

    // Another thread floods input 0 until told to stop, never more than `allowed` messages in all.
    class Flood
    {
    public:
        Flood (VirtualMidiBackend& backend, int allowed)
            : m_allowed (allowed),
              m_thread ([this, &backend]
              {
                  for (int k = 0; ! m_bStop; ++k)
                  {
                      while (k >= m_allowed && ! m_bStop)
                          std::this_thread::yield();
                      if (m_bStop)
                          break;
                      if (backend.inject (0, numbered (k)) == 0)
                          ++m_refused;
                      m_attempts = k + 1;
                      if (k % 20 == 0)
                          std::this_thread::sleep_for (std::chrono::microseconds (50));
                  }
              })
        {
        }

        ~Flood() { stop(); }

        void stop()
        {
            m_bStop = true;
            if (m_thread.joinable())
                m_thread.join();
        }

        std::atomic<int> m_allowed;          // how many the flood may have sent; raised while it runs
        std::atomic<int> m_refused { 0 };    // offered while no input was open
        std::atomic<int> m_attempts { 0 };   // offered so far

    private:
        std::atomic<bool> m_bStop { false };
        std::thread m_thread;   // the flood; starts last, after the counters

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Flood)
    };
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

    // Bounded by counts alone: the flood lasts until the input has been replaced
    // often enough, some of it has been handled and some fell between two
    // openings. It never runs far ahead of the reopenings, so that a slow
    // message thread meets the same flood as a fast one.
    constexpr int kReopenings = 200, kHandled = 1000, kAheadPerReopening = 50, kMaxReopenings = 20000;
    Flood flood (m_backend, 2 * kAheadPerReopening);
    int reopenings = 0;
    while (reopenings < kMaxReopenings
           && (reopenings < kReopenings || seen.size() < (size_t) kHandled || flood.m_refused == 0))
    {
        flood.m_allowed = (reopenings + 2) * kAheadPerReopening;
        rx().openMIDIInPort (0);
        ++reopenings;
        if (reopenings % 8 == 0)
            pumpFor (1);
        else
            rx().handlePendingMessages();
    }
    flood.stop();
    ASSERT_TRUE (m_backend.waitUntilDelivered());
    rx().handlePendingMessages();
    m_backend.onSent = nullptr;

    const auto delivered = m_backend.getDelivered();
    ASSERT_EQ (delivered.size(), seen.size()) << "handled a different number of messages than were delivered";
    EXPECT_GT (flood.m_refused, 0) << "no message fell between two openings in " << reopenings << " reopenings";
    EXPECT_GE (delivered.size(), (size_t) kHandled);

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
    Flood flood (m_backend, std::numeric_limits<int>::max());
    while (m_backend.getDelivered().size() < 100)
        rx().handlePendingMessages();

    rx().removeChangeListener (&m_notifications);
    rx().m_pLibComponent = nullptr;
    rx().m_pActionManager = nullptr;
    Host::destroyInstance();
    const auto deliveredAtDeletion = m_backend.getDelivered().size();

    // The flood goes on for a while after the deletion.
    const int attemptsAtDeletion = flood.m_attempts;
    while (flood.m_attempts < attemptsAtDeletion + 1000)
        std::this_thread::yield();
    flood.stop();
    EXPECT_EQ (deliveredAtDeletion, m_backend.getDelivered().size());   // nothing reached a deleted receiver
    pumpFor (10);
}
