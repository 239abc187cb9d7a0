/*
 * Reads and writes whole files through JUCE streams.
 */
#include "FileBytes.h"

std::vector<unsigned char> FileBytes::read (const juce::File& file)
{
    juce::MemoryBlock block;
    // A missing file leaves the block empty and yields an empty vector.
    file.loadFileAsData (block);
    const auto* p = static_cast<const unsigned char*> (block.getData());
    return std::vector<unsigned char> (p, p + block.getSize());
}

bool FileBytes::write (const juce::File& file, const std::vector<unsigned char>& bytes)
{
    // FileOutputStream appends to an existing file, so the old one must go first.
    if (! file.deleteFile())
        return false;
    juce::FileOutputStream out (file);
    return out.openedOk() && (bytes.empty() || out.write (bytes.data(), bytes.size()));
}
