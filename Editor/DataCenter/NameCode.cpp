/*
 * Converts program names between text and the codes of their ten positions, held as bytes or ints,
 * by a shift of 32: "A" (65) becomes 33 and back again. Decoded text is ten characters long, as
 * trailing blanks are kept.
 */
#include "NameCode.h"

// Lower-case letters lie above "^", so "a" (97) becomes 0 and reads back as a blank.
int NameCode::encodeChar (juce::juce_wchar c)
{
    return (c >= '!' && c <= '^') ? (int) c - 32 : 0;
}

void NameCode::encode (const juce::String& name, unsigned char* dest)
{
    const int length = name.length();
    for (int i = 0; i < kNameLength; ++i)
        dest[i] = (unsigned char) (i < length ? encodeChar (name[i]) : 0);
}

void NameCode::encode (const juce::String& name, int* dest)
{
    const int length = name.length();
    for (int i = 0; i < kNameLength; ++i)
        dest[i] = i < length ? encodeChar (name[i]) : 0;
}

juce::juce_wchar NameCode::decodeChar (int code)
{
    return (code >= 1 && code <= 62) ? (juce::juce_wchar) (code + 32) : (juce::juce_wchar) ' ';
}

juce::String NameCode::decode (const unsigned char* src)
{
    juce::String name;
    for (int i = 0; i < kNameLength; ++i)
        name += juce::String::charToString (decodeChar (src[i]));
    return name;
}

juce::String NameCode::decode (const int* src)
{
    juce::String name;
    for (int i = 0; i < kNameLength; ++i)
        name += juce::String::charToString (decodeChar (src[i]));
    return name;
}
