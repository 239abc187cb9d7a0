#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class CProgNameTable;
class DataCenter;

// The library file: "ZLFPROG100", 22 zero bytes, then 200 programs of 32 bytes.
// Shows no messages; the commands around it report what these functions answer.
class LibraryFile
{
public:
    static constexpr int kHeaderBytes = 32;
    static constexpr int kProgramBytes = 6400;
    static constexpr int kFileBytes = kHeaderBytes + kProgramBytes;
    static constexpr int kWriteBufferBytes = 16384;

    // The ten header characters, without a terminator.
    static const char ucHeader[10];

    // Fills the 6432-byte image: header, then byte j of row i of the device
    // program list at 32 + 32 * i + j (the low eight bits of the row's value).
    static void fillSaveImage (unsigned char* image, CProgNameTable& userPrograms);

    enum class WriteResult
    {
        written,
        cannotOpen,    // no new file could be made beside the target
        writeFailed    // the bytes did not all reach the disk, or the target could not be replaced
    };

    // Makes the file consist of exactly the 6432 bytes of the image. The bytes
    // go to a new file in the same folder, which replaces the target in one
    // step once it is complete on disk and keeps its permission bits; on any
    // failure the target is left as it was and the new file is removed. A
    // symbolic link is followed first: the file it names is replaced, in that
    // file's folder, and the link stays a link.
    static WriteResult write (const juce::File& file, const unsigned char* image);

    // Opens the stream write() fills, null when it cannot be opened; tests
    // replace it with one that fails. An empty function restores the default.
    using StreamOpener = std::function<std::unique_ptr<juce::FileOutputStream> (const juce::File&)>;
    static void setStreamOpener (StreamOpener opener);

    // readIntoSlot's answer when the file could not be opened.
    static constexpr int kNotOpened = -1;

    // Reads a file into library slot 0-2 of the data model: names the slot
    // (the file name without its extension) through setSlotName before
    // reading, skips the 32 header bytes unchecked and reads up to 6400 bytes.
    // Answers the number of program bytes read, or kNotOpened, in which case
    // neither the slot nor its name changed.
    static int readIntoSlot (const juce::File& file, DataCenter& dataCenter, int slot,
                             const std::function<void (const juce::String& name)>& setSlotName);

private:
    LibraryFile() = delete;
};
