/*
 * Checks how the single Host is created and destroyed, in which order its MIDI ports open, and how
 * it is torn down while an input is still sending. The fixture installs a fake port backend before
 * a Host exists, and that backend logs port calls together with what Host::getInstance() shows at
 * that moment. Tests compare the joined log with an exact string, so both the order of calls and
 * the Host's state during them are fixed. A sender thread inside the fake input supplies live
 * traffic.
 */
#include "CVMXResource.h"
#include "DataCenter.h"
#include "GuiController.h"
#include "Host.h"
#include "MainWindow.h"
#include "MidiPortBackend.h"
#include "MidiReceiver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace
{
    // What of the Host is still there, seen from inside a port call.
    juce::String hostState()
    {
        auto* host = Host::getInstance();
        if (host == nullptr)
            return "no host";
        juce::String s;
        // The window is reached through the gui controller, so without a controller it reads 0 as
        // well. Tests spell this text out, so its wording and order must not change.
        s << "model=" << (host->m_pDataCenter != nullptr ? 1 : 0)
          << " gui=" << (host->m_pGuiController != nullptr ? 1 : 0)
          << " window=" << (host->m_pGuiController != nullptr && host->m_pGuiController->m_pMainWindow != nullptr ? 1 : 0);
        return s;
    }

    // A port backend with one input and one output that logs every open, start, stop and
    // delete with the Host's state at that moment. A started input sends bank selects
    // from a thread of its own until it is stopped; stop() waits for that thread.
    class LoggingBackend : public MidiPortBackend
    {
    public:
        void log (const juce::String& event)
        {
            // Opening, starting and deleting may come from different threads than the reader of
            // the log, so the list is locked. The sender loop itself adds no entries; it only
            // counts in m_iSent.
            const std::lock_guard<std::mutex> lock (m_logLock);
            m_log.add (event + " (" + hostState() + ")");
        }

        juce::StringArray takeLog()
        {
            // Copying and clearing under one lock loses no entry between the two, and the next
            // call returns only what came later.
            const std::lock_guard<std::mutex> lock (m_logLock);
            auto out = m_log;
            m_log.clear();
            return out;
        }

        // Counted after the callback has returned, on the sender thread, and read by the test
        // thread.
        std::atomic<int> m_iSent { 0 };

        juce::StringArray getInputNames() override { return { "In" }; }
        juce::StringArray getOutputNames() override { return { "Out" }; }
        int getDefaultInputIndex() override { return 0; }
        int getDefaultOutputIndex() override { return 0; }

        MidiInPort* openInput (int index, juce::MidiInputCallback* callback) override
        {
            // Logged before the index is checked, so a refused open shows too. The backend keeps
            // no pointer to the port: whoever opened it must delete it.
            log ("in.open " + juce::String (index));
            return index == 0 ? new InPort (*this, callback) : nullptr;
        }

        MidiOutPort* openOutput (int index) override
        {
            log ("out.open " + juce::String (index));
            return index == 0 ? new OutPort (*this) : nullptr;
        }

    private:
        class InPort : public MidiInPort
        {
        public:
            InPort (LoggingBackend& b, juce::MidiInputCallback* cb) : backend (b), callback (cb) {}
            ~InPort() override
            {
                // A port deleted without stop() must still end its thread, because destroying a
                // joinable std::thread terminates the program. The entry is logged after the join.
                stopSending();
                backend.log ("in.delete");
            }

            void start() override
            {
                backend.log ("in.start");
                // A second start is logged but launches nothing; assigning to a joinable
                // std::thread would terminate the program.
                if (sender.joinable())
                    return;
                // Set before the thread exists, or its loop could see false and end at once.
                running = true;
                sender = std::thread ([this]
                {
                    while (running)
                    {
                        // Controller 0 on channel 1 with value 2 is a bank select, which the
                        // teardown test waits to see as m_iBankNo == 2.
                        callback->handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, 0, 2));
                        ++backend.m_iSent;
                        std::this_thread::sleep_for (std::chrono::milliseconds (1));
                    }
                });
            }

            void stop() override
            {
                // Logged before the join, so the entry shows the Host as it was when stop() was
                // called.
                backend.log ("in.stop");
                stopSending();
            }

            juce::String getName() const override { return "In"; }

        private:
            void stopSending()
            {
                // The flag must fall before the join, or the join would never return. After a
                // stop() the thread is no longer joinable, so the destructor's second call does
                // nothing. A thread cannot join itself, so this must not run on the sender.
                running = false;
                if (sender.joinable())
                    sender.join();
            }

            LoggingBackend& backend;
            juce::MidiInputCallback* callback;   // not owned: the device link
            std::atomic<bool> running { false };
            std::thread sender;
        };

        class OutPort : public MidiOutPort
        {
        public:
            explicit OutPort (LoggingBackend& b) : backend (b) {}
            ~OutPort() override { backend.log ("out.delete"); }
            void sendMessageNow (const juce::MidiMessage&) override {}
            juce::String getName() const override { return "Out"; }

        private:
            LoggingBackend& backend;
        };

        std::mutex m_logLock;
        juce::StringArray m_log;
    };

    bool haveDisplay()
    {
        // An empty DISPLAY counts as no display, like an unset one.
        const char* display = std::getenv ("DISPLAY");
        return display != nullptr && *display != 0;
    }

    class HostTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_EQ (nullptr, Host::getInstance());
            // Must precede Host::createInstance(), since the ports are opened inside the
            // constructor.
            MidiPortBackend::install (&backend);
        }

        void TearDown() override
        {
            // The Host goes first: its ports refer to the backend and log into it while being
            // deleted.
            Host::destroyInstance();
            MidiPortBackend::install (nullptr);
        }

        LoggingBackend backend;
    };
}

TEST_F (HostTest, LifecycleOfTheSingleInstance)
{
    EXPECT_EQ (nullptr, Host::getInstance());

    Host* first = Host::createInstance();
    ASSERT_NE (nullptr, first);
    EXPECT_EQ (first, Host::getInstance());
    EXPECT_EQ (first, Host::createInstance());
    EXPECT_NE (nullptr, first->m_pDataCenter);
    EXPECT_NE (nullptr, first->m_pGuiController);
    EXPECT_NE (nullptr, first->m_pMidiReceiver);
    EXPECT_NE (nullptr, first->m_pProgPickBroadcaster);
    EXPECT_EQ (juce::File(), first->m_StartupFile);
    EXPECT_EQ (nullptr, first->m_pGuiController->m_pMainWindow);

    // Marks the first instance, so that a reused object would show this file and 123 instead of
    // the defaults checked below.
    first->m_StartupFile = juce::File ("/tmp/Live Set.zlf");
    first->m_pDataCenter->setCurProgNo (123);

    // One destroy deletes it, although it was "created" twice.
    Host::destroyInstance();
    EXPECT_EQ (nullptr, Host::getInstance());
    Host::destroyInstance();
    EXPECT_EQ (nullptr, Host::getInstance());

    Host* second = Host::createInstance();
    ASSERT_NE (nullptr, second);
    EXPECT_EQ (juce::File(), second->m_StartupFile);
    EXPECT_EQ (0, second->m_pDataCenter->m_iCurProgNo);
}

// The device link opens its ports inside the constructor, before the instance is stored,
// so a message handled in that moment finds no Host.
TEST_F (HostTest, ConstructionOpensTheDefaultPortsLast)
{
    Host::createInstance();
    EXPECT_EQ (juce::String ("in.open 0 (no host) | in.start (no host) | out.open 0 (no host)"),
               backend.takeLog().joinIntoString (" | "));
}

TEST_F (HostTest, DeletingTheHostWhileTheUnitSendsClosesTheInputFirst)
{
    auto* host = Host::createInstance();
    const bool withWindow = haveDisplay();
    if (withWindow)
    {
        CVMXSingleton<CVMXResource>::CreateInstance();
        // The loader reference taken above is given back only at the end of the test, after the
        // Host and its window are gone.
        host->run();
        ASSERT_NE (nullptr, host->m_pGuiController->m_pMainWindow);
    }

    // Let the unit's messages reach the data model, and keep it sending.
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    // Waits by running the message loop in 5 ms slices, so that work posted to the message thread
    // can run; gives up after 20 seconds.
    while (host->m_pDataCenter->m_iBankNo != 2 && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    ASSERT_EQ (2, host->m_pDataCenter->m_iBankNo);
    // Five more messages prove the sender is still active just before the Host is deleted.
    const int sentBefore = backend.m_iSent;
    while (backend.m_iSent < sentBefore + 5)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    // Drops the entries for opening, so that the next takeLog() holds the teardown alone.
    backend.takeLog();

    Host::destroyInstance();
    const int sentAfter = backend.m_iSent;

    // Model, gui and window must all still exist while the ports close, since a message may be in
    // progress until in.stop has joined the sender.
    const juce::String alive = withWindow ? "model=1 gui=1 window=1" : "model=1 gui=1 window=0";
    EXPECT_EQ ("in.stop (" + alive + ") | in.delete (" + alive + ") | out.delete (" + alive + ")",
               backend.takeLog().joinIntoString (" | "));

    // Nothing is sent or handled once the Host is gone.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    // At about one message per millisecond, a surviving sender would raise the count well within
    // these 20 ms.
    EXPECT_EQ (sentAfter, backend.m_iSent.load());

    if (withWindow)
        CVMXSingleton<CVMXResource>::DestroyInstance();
}
