#pragma once

#include <juce_core/juce_core.h>

class CProgNameTable;
class CProgNameTable2;

// Open File..., Save As... and Close File(s), and the one road by which a
// library file becomes rows of the factory and file list: the start-up file,
// Open File... and dropped files all come through readIntoNextSlot. Message
// thread only; the lists are not owned.
class LibraryFileCommands
{
public:
    enum class Append
    {
        whenOpened,   // any file that opens gets its rows, however short
        whenWhole     // only a file that fills the whole slot
    };

    // Reads `file` into the next free library slot (the factory list's open-file
    // count), naming the slot after it; when `when` holds, the list appends the
    // slot's rows and counts it. Answers whether it did.
    static bool readIntoNextSlot (const juce::File& file, CProgNameTable2& factory, Append when);

    // Open File...: asks for a file and reads it into the next free slot; on
    // success the device program list loses its selection. Answers whether rows were appended.
    static bool open (CProgNameTable* device, CProgNameTable2* factory);
    static void save (CProgNameTable* device);
    static void close (CProgNameTable* device, CProgNameTable2* factory);

private:
    LibraryFileCommands() = delete;
};
