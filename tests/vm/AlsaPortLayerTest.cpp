// The port layer's framework backend over the real ALSA sequencer.
#include "DispatchLoop.h"
#include "HexBytes.h"
#include "JuceMidiPortBackend.h"
#include "MidiPortBackend.h"
#include "MidiTrafficLog.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    // Each message goes straight into a locked log, so the test thread can poll get() while
    // another thread is still delivering.
    class RecordingCallback : public juce::MidiInputCallback
    {
    public:
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override { log.addReceived (m); }
        juce::StringArray get() const { return log.getReceived(); }

    private:
        MidiTrafficLog log;   // written on the MIDI thread
    };

    // The size counts the F0 and F7 that createSysExMessage puts around the payload, hence size -
    // 2 bytes here: 42 gives 40 payload bytes, 00 to 27 in hex. Taking i % 100 keeps each byte
    // below 0x80, as system-exclusive data must be, even at size 1000.
    juce::String longSysEx (int size)
    {
        juce::MemoryBlock bytes;
        for (int i = 0; i < size - 2; ++i)
        {
            const auto b = (juce::uint8) (i % 100);
            bytes.append (&b, 1);
        }
        return juce::String (HexBytes::of (juce::MidiMessage::createSysExMessage (bytes.getData(), (int) bytes.getSize())));
    }
}

TEST (AlsaPortLayer, CarriesEveryKindOfMessageThroughMidiThroughByteForByte)
{
    auto& backend = MidiPortBackend::get();
    ASSERT_NE (nullptr, dynamic_cast<JuceMidiPortBackend*> (&backend)) << "the framework's backend must be in use";

    const auto ins = backend.getInputNames();
    const auto outs = backend.getOutputNames();
    std::printf ("Inputs:  %s\nOutputs: %s\n", ins.joinIntoString (" | ").toRawUTF8(),
                 outs.joinIntoString (" | ").toRawUTF8());

    // indexOf gives -1 for a missing name; the assertions below end the test before such an index
    // reaches an open call.
    const int in = ins.indexOf ("Midi Through Port-0");
    const int out = outs.indexOf ("Midi Through Port-0");
    ASSERT_GE (in, 0);
    ASSERT_GE (out, 0);
    EXPECT_TRUE (ins.contains ("VirMIDI 0-0") || ins.joinIntoString ("|").contains ("VirMIDI"));

    // Declared before the input, so it is destroyed after it and is still there for a late
    // delivery.
    RecordingCallback callback;
    std::unique_ptr<MidiInPort> input (backend.openInput (in, &callback));
    std::unique_ptr<MidiOutPort> output (backend.openOutput (out));
    ASSERT_NE (nullptr, input);
    ASSERT_NE (nullptr, output);
    EXPECT_EQ (juce::String ("Midi Through Port-0"), input->getName());
    input->start();

    // A mix of lengths and kinds: short system-exclusive, three-byte controllers, a two-byte
    // program change, then 42 and 1000 bytes, which are more likely to travel in pieces.
    const juce::StringArray sent {
        "F0 7E 7F 06 01 F7",
        "F0 7D 30 08 01 0F 4E 00 02 32 F7",
        "B5 00 01",
        "B5 20 00",
        "C5 17",
        "F0 7D 30 00 01 0F 41 01 1D 00 63 F7",
        longSysEx (42),
        longSysEx (1000),
    };
    for (auto& hex : sent)
        output->sendMessageNow (HexBytes::message (hex));

    // The wait may end by timeout, so the size is asserted before the loop below indexes both
    // lists.
    EXPECT_TRUE (DispatchLoop::runUntil ([&] { return callback.get().size() >= sent.size(); }, 3000));
    const auto received = callback.get();
    ASSERT_EQ (sent.size(), received.size()) << received.joinIntoString ("\n");
    for (int i = 0; i < sent.size(); ++i)
        EXPECT_EQ (sent[i], received[i]) << "message " << i;

    input->stop();
}

TEST (AlsaPortLayer, AnInputOpenedRightAfterTheLastOneClosedDelivers)
{
    auto& backend = MidiPortBackend::get();
    const int in = backend.getInputNames().indexOf ("Midi Through Port-0");
    const int out = backend.getOutputNames().indexOf ("Midi Through Port-0");
    ASSERT_GE (in, 0);
    ASSERT_GE (out, 0);
    // An open output keeps the framework's sequencer client, and its input thread, alive.
    std::unique_ptr<MidiOutPort> output (backend.openOutput (out));
    ASSERT_NE (nullptr, output);

    // The framework's input thread winds down for up to 100 ms after its last input closed.
    for (int gapMs : { 0, 20, 50, 90, 150 })
    {
        // Fresh callbacks for each gap keep one round's messages out of the next round's checks.
        RecordingCallback closed, reopened;
        {
            std::unique_ptr<MidiInPort> first (backend.openInput (in, &closed));
            ASSERT_NE (nullptr, first);
            first->start();
            DispatchLoop::runFor (20);
            first->stop();
        }
        // The first input was destroyed at the brace above, so the gap counts from its closing,
        // not from its stop().
        DispatchLoop::runFor (gapMs);
        std::unique_ptr<MidiInPort> second (backend.openInput (in, &reopened));
        ASSERT_NE (nullptr, second);
        second->start();

        // The data byte tells most gaps apart: 90 gives "B0 07 5A". The remainder keeps it a legal
        // data byte: 150 would be 96 in hex, a status byte, but becomes 50, so "32".
        const auto message = "B0 07 " + juce::String::toHexString (gapMs % 100).paddedLeft ('0', 2).toUpperCase();
        output->sendMessageNow (HexBytes::message (message));
        EXPECT_TRUE (DispatchLoop::runUntil ([&] { return ! reopened.get().isEmpty(); }, 3000))
            << "nothing arrived on an input opened " << gapMs << " ms after the last one closed";
        // Leaves time for a duplicate, or a stray delivery to the closed input, to show up in the
        // checks below.
        DispatchLoop::runFor (50);
        EXPECT_EQ (juce::StringArray (message), reopened.get());
        EXPECT_TRUE (closed.get().isEmpty()) << "a closed input delivered";
        second->stop();
    }
}
