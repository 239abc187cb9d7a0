#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Whole files as bytes, for the tests of library files.
class FileBytes
{
public:
    static std::vector<unsigned char> read (const juce::File& file);
    // Replaces the file with exactly these bytes; false when that failed.
    static bool write (const juce::File& file, const std::vector<unsigned char>& bytes);

private:
    FileBytes() = delete;
};
