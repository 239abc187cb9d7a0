#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// MIDI messages as the hexadecimal strings the tests compare: "F0 7E 7F 06 01 F7".
class MidiHex
{
public:
    static juce::String of (const juce::MidiMessage& message);
    static juce::String of (const juce::uint8* data, int size);
    static juce::MidiMessage toMessage (const juce::String& hex);

private:
    MidiHex() = delete;
};
