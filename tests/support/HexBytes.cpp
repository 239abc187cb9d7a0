/*
 * Converts between raw bytes and hex text; the overloads for messages and blocks pass their data
 * to the first of(), and message() builds on bytes(). The text form has single blanks between
 * upper-case pairs.
 */
#include "HexBytes.h"

std::string HexBytes::of (const void* data, int size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    const auto* bytes = static_cast<const juce::uint8*> (data);
    for (int i = 0; i < size; ++i)
    {
        if (i > 0)
            text += ' ';
        // The high half comes first: 0x7E gives digits[7] and digits[14], "7E".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

std::string HexBytes::of (const juce::MidiMessage& message)
{
    return of (message.getRawData(), message.getRawDataSize());
}

std::string HexBytes::of (const juce::MemoryBlock& block)
{
    return of (block.getData(), (int) block.getSize());
}

std::vector<juce::uint8> HexBytes::bytes (const juce::String& hex)
{
    const auto digits = hex.removeCharacters (" \t\r\n");
    // Checked in debug builds only; without the check the loop ignores an odd last digit, so "F07"
    // gives the one byte F0.
    jassert (digits.length() % 2 == 0 && digits.containsOnly ("0123456789abcdefABCDEF"));
    std::vector<juce::uint8> result;
    for (int i = 0; i + 1 < digits.length(); i += 2)
        result.push_back ((juce::uint8) digits.substring (i, i + 2).getHexValue32());
    return result;
}

juce::MidiMessage HexBytes::message (const juce::String& hex)
{
    const auto b = bytes (hex);
    jassert (! b.empty());
    return juce::MidiMessage (b.data(), (int) b.size());
}
