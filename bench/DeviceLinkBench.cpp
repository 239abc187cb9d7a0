// The cost of the device link's handler: single messages, and whole bulk
// transfers against the simulated unit with no latency and no pauses.

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "DataCenter.h"
#include "Host.h"
#include "MidiPortBackend.h"
#include "MidiReceiver.h"
#include "Pause.h"
#include "SimulatedUnit.h"
#include "SimulatedUnitLink.h"
#include "VirtualMidiBackend.h"
#include "ZRLibComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace juce
{
    // One step of the framework's own dispatch loop: waits for the next message and handles it,
    // as the application's loop does (runDispatchLoopUntil sleeps a whole millisecond instead).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    // The root object on virtual ports, with a librarian panel and an ActionManager handed over.
    class BenchLink
    {
    public:
        // The pause handler and the virtual ports go in before the root object is created, so
        // whatever it opens or waits for while starting already meets them. The receiver then gets
        // plain pointers to the panel and the ActionManager, which stay owned here.
        BenchLink()
        {
            Pause::setHandler ([] (int) {});
            MidiPortBackend::install (&backend);
            Host::createInstance();
            lib = std::make_unique<ZRLibComponent>();
            actions = std::make_unique<ActionManager>();
            rx().m_pLibComponent = lib.get();
            rx().m_pActionManager = actions.get();
            dc().m_ucModel = SimulatedUnit::kQuado;
        }

        // The link was built on the unit and the backend, so it goes first. The receiver's two
        // pointers are cleared before the root object is destroyed, and the panel and
        // ActionManager are freed after it, so the receiver does not hold a pointer to a deleted
        // object. The backend is uninstalled once the root object is gone.
        ~BenchLink()
        {
            link.reset();
            unit.reset();
            rx().m_pLibComponent = nullptr;
            rx().m_pActionManager = nullptr;
            Host::destroyInstance();
            actions.reset();
            lib.reset();
            MidiPortBackend::install (nullptr);
            Pause::setHandler ({});
        }

        // Looked up through the root object on each call, so valid only between createInstance and
        // destroyInstance.
        MidiReceiver& rx() { return *Host::getInstance()->m_pMidiReceiver; }
        DataCenter& dc() { return *Host::getInstance()->m_pDataCenter; }

        // Replies straight back into the receiver's queue on the calling thread: no thread in between.
        void attachDirectUnit()
        {
            unit = std::make_unique<SimulatedUnit> (SimulatedUnit::Config { SimulatedUnit::kQuado, 5, 1, 3, 0 });
            unit->setRepliesOnCallerThread (true);
            auto* receiver = &rx();
            // With the hook on onSent below this closes a loop: a message the receiver sends
            // reaches the unit, and the unit's reply is queued in the receiver before the send
            // returns. The reply is handled later, when the queue is drained.
            unit->sendToHost = [receiver] (const juce::MidiMessage& m) { receiver->handleIncomingMidiMessage (nullptr, m); };
            auto* u = unit.get();
            backend.onSent = [u] (int, const juce::MidiMessage& m) { u->receiveFromHost (m); };
        }

        // Through the virtual ports and the unit's own thread, as in the tests.
        void attachThreadedUnit()
        {
            unit = std::make_unique<SimulatedUnit> (SimulatedUnit::Config { SimulatedUnit::kQuado, 5, 1, 3, 0 });
            // Keeps working on the unit and the backend passed here, so both must outlive it.
            link = std::make_unique<SimulatedUnitLink> (*unit, backend);
        }

        // Sets off a transfer by writing program 0. The remaining programs are sent by the
        // receiver's handler as the replies come in, so the caller must drain the queue or run the
        // message loop afterwards.
        void startTransmitAll()
        {
            rx().sendModeChange (eModeNo0);
            dc().PushEditBuf();
            // The transfer state is set before the first write, because with the direct unit the
            // reply is already queued when sendProgWrite returns.
            rx().m_bTxAll = true;
            rx().m_bTxChangedOnly = false;
            rx().m_iTransferIndex = 0;
            rx().sendProgWrite (0);
            dc().m_bProgChanged[0] = false;
        }

        void runMessageLoopUntil (const std::function<bool()>& done)
        {
            // The condition is tested before the first wait. With false the dispatch call blocks
            // until a message comes, so done must be made true by something handled on this
            // thread.
            while (! done())
                juce::dispatchNextMessageOnSystemQueue (false);
        }

        // Declared first and so destroyed last, after the link and the unit that use it.
        VirtualMidiBackend backend;
        std::unique_ptr<ZRLibComponent> lib;
        std::unique_ptr<ActionManager> actions;
        std::unique_ptr<SimulatedUnit> unit;
        std::unique_ptr<SimulatedUnitLink> link;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BenchLink)
    };

    // Takes the whole message, F0 and F7 included. MidiMessage copies the bytes, so the vector may
    // go when this returns.
    juce::MidiMessage sysEx (std::vector<juce::uint8> bytes)
    {
        return juce::MidiMessage (bytes.data(), (int) bytes.size());
    }

    // The handler alone: messages are passed straight to handleMessage, with no queue.
    void ParameterChange (benchmark::State& state)
    {
        BenchLink b;
        std::vector<juce::MidiMessage> messages;
        // Thirty messages that differ in two bytes: for i = 14 these are 0x0E and 14 % 10 = 4.
        // Building them here keeps their allocation out of the timed loop.
        for (int i = 0; i < 30; ++i)
            messages.push_back (sysEx ({ 0xF0, 0x7D, 0x30, 0x08, 0x01, 0x0F, 0x41, 0x01, (juce::uint8) i, 0x00,
                                         (juce::uint8) (i % 10), 0xF7 }));
        size_t k = 0;
        for (auto _ : state)
            b.rx().handleMessage (messages[k++ % messages.size()]);
    }

    // The same kind of message through the queue, put in and drained one at a time, so the
    // difference from ParameterChange is roughly the cost of queueing.
    void ParameterChangeQueued (benchmark::State& state)
    {
        BenchLink b;
        const auto m = sysEx ({ 0xF0, 0x7D, 0x30, 0x08, 0x01, 0x0F, 0x41, 0x01, 0x14, 0x00, 0x2A, 0xF7 });
        for (auto _ : state)
        {
            b.rx().handleIncomingMidiMessage (nullptr, m);
            b.rx().handlePendingMessages();
        }
    }

    void ProgramDump (benchmark::State& state)
    {
        BenchLink b;
        std::vector<juce::MidiMessage> dumps;
        for (int p = 0; p < 200; ++p)
        {
            // The program number is split in two because a system-exclusive data byte must stay
            // below 0x80: program 137 goes as 1 and 37, while 137 in one byte would be 0x89.
            std::vector<juce::uint8> bytes { 0xF0, 0x7D, 0x30, 0x08, 0x01, 0x0F, 0x4C,
                                             (juce::uint8) (p / 100), (juce::uint8) (p % 100) };
            const auto program = SimulatedUnit::makeProgram ("BENCH", p);
            bytes.insert (bytes.end(), program.begin(), program.end());
            bytes.push_back (0xF7);
            dumps.push_back (sysEx (bytes));
        }
        size_t k = 0;
        for (auto _ : state)
            b.rx().handleMessage (dumps[k++ % dumps.size()]);
    }

    void ReceiveAllDirect (benchmark::State& state)
    {
        BenchLink b;
        b.attachDirectUnit();
        for (auto _ : state)
        {
            b.rx().sendDevInqRequest();
            b.rx().handlePendingMessages();   // the whole transfer: every reply is queued while draining
            state.PauseTiming();
            // A transfer that broke off early would pass for a fast one, so it counts only if the
            // flag is down and the index has reached 200.
            if (b.rx().m_bRxAll || b.rx().m_iTransferIndex != 200)
                state.SkipWithError ("Receive All did not finish");
            // Emptied between runs so the log of sent messages does not grow with the number of
            // iterations. It is done with the clock stopped.
            b.backend.clearLog();
            state.ResumeTiming();
        }
    }

    void TransmitAllDirect (benchmark::State& state)
    {
        BenchLink b;
        b.attachDirectUnit();
        for (auto _ : state)
        {
            b.startTransmitAll();
            // Draining runs the whole transfer: handling one reply sends the next write, whose
            // reply joins the queue still being drained.
            b.rx().handlePendingMessages();
            state.PauseTiming();
            if (b.rx().m_bTxAll || b.rx().m_iTransferIndex != 200)
                state.SkipWithError ("Transmit All did not finish");
            b.backend.clearLog();
            state.ResumeTiming();
        }
    }

    void ReceiveAllThreaded (benchmark::State& state)
    {
        BenchLink b;
        b.attachThreadedUnit();
        for (auto _ : state)
        {
            // Raised before the request, since m_bRxAll is still down at that moment and the wait
            // below would otherwise end before the unit had answered.
            b.rx().m_bModeReqPending = true;
            b.rx().sendDevInqRequest();
            b.runMessageLoopUntil ([&] { return ! b.rx().m_bRxAll && ! b.rx().m_bModeReqPending; });
            state.PauseTiming();
            b.backend.clearLog();
            state.ResumeTiming();
        }
    }

    void TransmitAllThreaded (benchmark::State& state)
    {
        BenchLink b;
        b.attachThreadedUnit();
        b.dc().m_iMidiCh = 5;
        for (auto _ : state)
        {
            b.startTransmitAll();
            // No second flag is needed here: startTransmitAll has already raised m_bTxAll, so the
            // wait cannot end before the transfer does.
            b.runMessageLoopUntil ([&] { return ! b.rx().m_bTxAll; });
            state.PauseTiming();
            b.backend.clearLog();
            state.ResumeTiming();
        }
    }
}

BENCHMARK (ParameterChange);
BENCHMARK (ParameterChangeQueued);
BENCHMARK (ProgramDump);
BENCHMARK (ReceiveAllDirect)->Unit (benchmark::kMicrosecond);
BENCHMARK (TransmitAllDirect)->Unit (benchmark::kMicrosecond);
// Measured by the wall clock, because part of the work is done on the unit's thread while this one
// sleeps, and this thread's CPU time would miss it.
BENCHMARK (ReceiveAllThreaded)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (TransmitAllThreaded)->Unit (benchmark::kMillisecond)->UseRealTime();

int main (int argc, char** argv)
{
    // Makes this the message thread and must outlive every benchmark, as the fixtures create
    // components and run the message loop. That is why the program has its own main.
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
