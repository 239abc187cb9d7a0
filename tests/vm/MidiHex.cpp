/*
 * Converts between MIDI bytes and upper-case hexadecimal text, with a space between bytes; reading
 * the text back skips the spaces.
 */
#include "MidiHex.h"

juce::String MidiHex::of (const juce::MidiMessage& message)
{
    return of (message.getRawData(), message.getRawDataSize());
}

juce::String MidiHex::of (const juce::uint8* data, int size)
{
    return juce::String::toHexString (data, size, 1).toUpperCase();
}

juce::MidiMessage MidiHex::toMessage (const juce::String& hex)
{
    juce::MemoryBlock bytes;
    bytes.loadFromHexString (hex);
    return juce::MidiMessage (bytes.getData(), (int) bytes.getSize());
}
