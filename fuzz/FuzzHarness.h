#pragma once

#include "VirtualMidiBackend.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The entry point of every fuzz target.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

class ActionManager;
class DataCenter;
class MidiReceiver;
class ZRLibComponent;

// The device link as the application wires it, on virtual ports, for the fuzz
// targets: the root object, a librarian panel and an ActionManager handed to
// the receiver, pauses and message boxes answered at once. The panel lives for
// the whole run; the root object and the ActionManager are made anew for every
// input, and the panel's rows are put back, so that each input starts alike.
// The fuzzer's thread is the message thread.
class FuzzHarness
{
public:
    static FuzzHarness& get();

    // A fresh root object and ActionManager, the panel's rows and selection as at start.
    void reset();

    // Fails (aborts with the reason) when a rule of the data model, the lists
    // or the bytes sent is broken.
    void checkInvariants();

    // Runs the pending deferred event now, as the timer would.
    void runPendingEvent();

    MidiReceiver& rx();
    DataCenter& dc();
    ZRLibComponent& lib() { return *m_lib; }
    ActionManager& actions() { return *m_actions; }
    VirtualMidiBackend& backend() { return m_backend; }

    // Reads a byte of the input, 0 past its end.
    struct Reader
    {
        const uint8_t* data;
        size_t size;
        size_t pos = 0;

        bool atEnd() const { return pos >= size; }
        uint8_t next() { return pos < size ? data[pos++] : 0; }
    };

    static void fail (const char* what, int value);

    // A component the target keeps for the whole run; it goes before the framework does.
    template <class C>
    C& keep (std::unique_ptr<C> component)
    {
        auto& c = *component;
        m_kept.push_back (std::move (component));
        return c;
    }

    // Called after each input: the first time, arranges the shut-down at exit.
    void inputDone();

private:
    FuzzHarness();
    ~FuzzHarness();

    // Everything goes, the framework last, before the leak detectors of the
    // framework's objects made since the start look for survivors.
    static void shutDown();

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> m_juce;
    std::vector<std::unique_ptr<juce::Component>> m_kept;
    bool m_bShutDownArranged = false;
    VirtualMidiBackend m_backend;
    std::unique_ptr<ZRLibComponent> m_lib;
    std::unique_ptr<ActionManager> m_actions;

    JUCE_DECLARE_NON_COPYABLE (FuzzHarness)
};
