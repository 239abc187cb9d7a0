#pragma once

#include <juce_core/juce_core.h>

// The ten-character program name code: "!" to "^" stored as 1-62, anything else as 0.
class NameCode
{
public:
    static constexpr int kNameLength = 10;

    // Encodes into ten name bytes; positions past the text's end get 0.
    static void encode (const juce::String& name, unsigned char* dest);
    static void encode (const juce::String& name, int* dest);

    // One code as its character: 1-62 as "!"-"^", every other code as a blank.
    static juce::juce_wchar decodeChar (int code);
    static juce::String decode (const unsigned char* src);
    static juce::String decode (const int* src);

    static int encodeChar (juce::juce_wchar c);

private:
    NameCode() = delete;
};
