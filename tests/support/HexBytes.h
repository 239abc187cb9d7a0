#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <vector>

// Bytes written as hexadecimal text, "F0 7E 7F 06 01 F7", and back.
class HexBytes
{
public:
    static std::string of (const void* data, int size);
    static std::string of (const juce::MidiMessage& message);
    static std::string of (const juce::MemoryBlock& block);

    // Whitespace between the pairs is optional; anything but hex digits and blanks is a test error.
    static std::vector<juce::uint8> bytes (const juce::String& hex);
    static juce::MidiMessage message (const juce::String& hex);

private:
    HexBytes() = delete;
};
