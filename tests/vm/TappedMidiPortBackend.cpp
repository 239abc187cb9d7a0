/*
 * Wraps the ports of another backend so that each message is logged and then forwarded unchanged.
 * An input wrapper registers itself as the inner port's callback and passes deliveries to the real
 * target; an output wrapper logs before it sends. Both write to the log of the backend that made
 * them, so that backend must outlive its ports.
 */
#include "TappedMidiPortBackend.h"

#include <memory>

namespace
{
    // Records, then hands the message on; the inner port delivers to it.
    class TappedInPort : public MidiInPort,
                         private juce::MidiInputCallback
    {
    public:
        TappedInPort (TappedMidiPortBackend& tap, MidiPortBackend& inner, int index, juce::MidiInputCallback* target)
            : m_tap (tap), m_target (target)
        {
            // The target is already set here, before the inner port has a callback to call.
            m_port.reset (inner.openInput (index, this));
        }

        // The inner port goes first: it waits for a delivery in progress.
        ~TappedInPort() override { m_port.reset(); }

        bool isOpen() const { return m_port != nullptr; }
        void start() override { m_port->start(); }
        void stop() override { m_port->stop(); }
        juce::String getName() const override { return m_port->getName(); }

    private:
        void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override
        {
            m_tap.log.addReceived (message);
            m_target->handleIncomingMidiMessage (source, message);
        }

        TappedMidiPortBackend& m_tap;
        juce::MidiInputCallback* m_target;   // not owned; outlives the port
        std::unique_ptr<MidiInPort> m_port;
    };

    class TappedOutPort : public MidiOutPort
    {
    public:
        TappedOutPort (TappedMidiPortBackend& tap, MidiOutPort* port) : m_tap (tap), m_port (port) {}

        void sendMessageNow (const juce::MidiMessage& message) override
        {
            // Logged first, so the record is there before any reply can arrive.
            m_tap.log.addSent (message);
            m_port->sendMessageNow (message);
        }

        juce::String getName() const override { return m_port->getName(); }

    private:
        TappedMidiPortBackend& m_tap;
        std::unique_ptr<MidiOutPort> m_port;
    };
}

TappedMidiPortBackend::TappedMidiPortBackend (MidiPortBackend& inner) : m_inner (inner) {}

MidiInPort* TappedMidiPortBackend::openInput (int index, juce::MidiInputCallback* callback)
{
    auto port = std::make_unique<TappedInPort> (*this, m_inner, index, callback);
    // If the inner open failed, the wrapper is discarded; start(), stop() and getName() use the
    // inner port unchecked. Otherwise the caller takes ownership.
    return port->isOpen() ? port.release() : nullptr;
}

MidiOutPort* TappedMidiPortBackend::openOutput (int index)
{
    auto* port = m_inner.openOutput (index);
    // The wrapper takes ownership of the inner port.
    return port != nullptr ? new TappedOutPort (*this, port) : nullptr;
}
