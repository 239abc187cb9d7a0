/*
 * Wraps the framework's MIDI devices as input and output ports that are opened by list position.
 * Each input delivers through an InputGate, so a port can be silenced while its device keeps
 * running. A destroyed input port passes its gate and device to ClosedInputs, which keeps them
 * while an output is open and releases them when another input starts or the last output closes.
 * That list and the output count are static and shared by all ports.
 */
#include "JuceMidiPortBackend.h"

#if JUCE_LINUX
 #include <alsa/asoundlib.h>
#endif

#include <memory>
#include <vector>

namespace
{
   #if JUCE_LINUX
    // Has the signature ALSA expects of an error handler; the empty body discards the library's
    // messages.
    void quietAlsaError (const char*, int, const char*, int, const char*, ...) {}
   #endif

    juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::StringArray names;
        for (auto& d : devices)
            names.add (d.name);
        return names;
    }

    // Compares identifiers because two devices can share a name. Gives -1 when the wanted device
    // is not in the list, for instance when there is no default.
    int indexOf (const juce::Array<juce::MidiDeviceInfo>& devices, const juce::MidiDeviceInfo& wanted)
    {
        for (int i = 0; i < devices.size(); ++i)
            if (devices.getReference (i).identifier == wanted.identifier)
                return i;
        return -1;
    }

    // What the framework's input delivers to: hands each message on while
    // enabled. Disabling waits for a delivery in progress.
    class InputGate : public juce::MidiInputCallback
    {
    public:
        explicit InputGate (juce::MidiInputCallback* target) : m_target (target) {}

        void setEnabled (bool enabled)
        {
            // Delivery holds the same lock while the target runs. The lock is re-entrant, so a
            // target may disable its own gate from inside a message without a deadlock.
            const juce::ScopedLock sl (m_lock);
            m_enabled = enabled;
        }

        void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override
        {
            const juce::ScopedLock sl (m_lock);
            if (m_enabled)
                m_target->handleIncomingMidiMessage (source, message);
        }

    private:
        juce::CriticalSection m_lock;
        juce::MidiInputCallback* m_target;   // not owned; outlives the port
        bool m_enabled = false;              // guarded by m_lock

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputGate)
    };

    // The framework's ALSA input thread stops when its last input stops, and a
    // start while that thread is still winding down (up to 100 ms) does not
    // restart it: an input opened right after the last one closed would never
    // deliver. So a closed input stays connected, delivering nowhere, until
    // another input has started or the last output has closed. Message thread only.
    class ClosedInputs
    {
    public:
        static void close (std::unique_ptr<InputGate> gate, std::unique_ptr<juce::MidiInput> input)
        {
            // Silenced before anything else, so the target hears nothing more whether the device
            // is kept or destroyed.
            gate->setEnabled (false);
            if (numOutputs() > 0)
            {
                kept().push_back ({ std::move (gate), std::move (input) });
                return;
            }
            // With no output open the device is closed right away. The explicit reset makes it go
            // before the gate it delivers to, whatever order the parameters are destroyed in.
            input.reset();
        }

        static void inputStarted() { releaseAll(); }
        static void outputOpened() { ++numOutputs(); }

        static void outputClosed()
        {
            // With two outputs open, closing one leaves 1 and keeps the inputs; closing the other
            // gives 0 and releases them.
            if (--numOutputs() == 0)
                releaseAll();
        }

    private:
        struct Kept
        {
            std::unique_ptr<InputGate> gate;
            std::unique_ptr<juce::MidiInput> input;   // goes before its gate
        };

        static void releaseAll()
        {
            for (auto& k : kept())
                k.input.reset();
            kept().clear();
        }

        static std::vector<Kept>& kept()
        {
            static std::vector<Kept> inputs;
            return inputs;
        }

        static int& numOutputs()
        {
            static int n = 0;
            return n;
        }
    };

    class JuceInPort : public MidiInPort
    {
    public:
        JuceInPort (std::unique_ptr<InputGate> gate, std::unique_ptr<juce::MidiInput> in)
            : m_gate (std::move (gate)), m_input (std::move (in)) {}

        ~JuceInPort() override { ClosedInputs::close (std::move (m_gate), std::move (m_input)); }

        void start() override
        {
            // The gate opens before the device starts, so the first message is not lost.
            m_gate->setEnabled (true);
            m_input->start();
            // Must follow the start: the new input then keeps the framework's thread alive while
            // the kept ones are released.
            ClosedInputs::inputStarted();
        }

        // Only the gate closes; the device stays started, and a later start opens the gate again.
        void stop() override { m_gate->setEnabled (false); }
        juce::String getName() const override { return m_input->getName(); }

    private:
        std::unique_ptr<InputGate> m_gate;
        std::unique_ptr<juce::MidiInput> m_input;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JuceInPort)
    };

    class JuceOutPort : public MidiOutPort
    {
    public:
        // openOutput creates a port only after the device has opened, so a failed attempt does not
        // change the count.
        explicit JuceOutPort (std::unique_ptr<juce::MidiOutput> out) : output (std::move (out)) { ClosedInputs::outputOpened(); }

        ~JuceOutPort() override
        {
            // The device is closed before the count drops, so kept inputs are released only after
            // the output is gone.
            output.reset();
            ClosedInputs::outputClosed();
        }

        void sendMessageNow (const juce::MidiMessage& m) override { output->sendMessageNow (m); }
        juce::String getName() const override { return output->getName(); }

    private:
        std::unique_ptr<juce::MidiOutput> output;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JuceOutPort)
    };
}

JuceMidiPortBackend::JuceMidiPortBackend()
{
   #if JUCE_LINUX
    // The handler applies to the whole process, not just to this object.
    snd_lib_error_set_handler (quietAlsaError);
   #endif
}

juce::StringArray JuceMidiPortBackend::getInputNames()
{
    return namesOf (juce::MidiInput::getAvailableDevices());
}

juce::StringArray JuceMidiPortBackend::getOutputNames()
{
    return namesOf (juce::MidiOutput::getAvailableDevices());
}

int JuceMidiPortBackend::getDefaultInputIndex()
{
    return indexOf (juce::MidiInput::getAvailableDevices(), juce::MidiInput::getDefaultDevice());
}

int JuceMidiPortBackend::getDefaultOutputIndex()
{
    return indexOf (juce::MidiOutput::getAvailableDevices(), juce::MidiOutput::getDefaultDevice());
}

MidiInPort* JuceMidiPortBackend::openInput (int index, juce::MidiInputCallback* callback)
{
    // The list is read again on each call, so an index taken from an earlier list can mean another
    // device if devices have come or gone since.
    auto devices = juce::MidiInput::getAvailableDevices();
    if (! juce::isPositiveAndBelow (index, devices.size()))
        return nullptr;

    auto gate = std::make_unique<InputGate> (callback);
    auto input = juce::MidiInput::openDevice (devices.getReference (index).identifier, gate.get());
    // Nothing here keeps the new port, so it belongs to the caller. If the device fails to open,
    // the gate is freed on return and the result is null.
    return input != nullptr ? new JuceInPort (std::move (gate), std::move (input)) : nullptr;
}

MidiOutPort* JuceMidiPortBackend::openOutput (int index)
{
    auto devices = juce::MidiOutput::getAvailableDevices();
    if (! juce::isPositiveAndBelow (index, devices.size()))
        return nullptr;

    auto output = juce::MidiOutput::openDevice (devices.getReference (index).identifier);
    return output != nullptr ? new JuceOutPort (std::move (output)) : nullptr;
}
