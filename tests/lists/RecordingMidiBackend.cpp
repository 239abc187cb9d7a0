/*
 * Output 0 is the only one that opens: its port turns each message into spaced upper-case hex and
 * appends it to the backend's list, so a test can compare traffic as text in sending order.
 */
#include "RecordingMidiBackend.h"

namespace
{
    class RecordingOutPort : public MidiOutPort
    {
    public:
        explicit RecordingOutPort (juce::StringArray& log) : m_log (log) {}

        void sendMessageNow (const juce::MidiMessage& message) override
        {
            m_log.add (RecordingMidiBackend::toHex (message));
        }

        juce::String getName() const override { return "Recorder"; }

    private:
        juce::StringArray& m_log;   // owned by the backend, which outlives the port

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingOutPort)
    };
}

MidiOutPort* RecordingMidiBackend::openOutput (int index)
{
    // Nothing here keeps the new port.
    return index == 0 ? new RecordingOutPort (m_sent) : nullptr;
}

juce::String RecordingMidiBackend::toHex (const juce::MidiMessage& message)
{
    return juce::String::toHexString (message.getRawData(), message.getRawDataSize(), 1).toUpperCase();
}
