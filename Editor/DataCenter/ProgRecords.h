#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CProgParamColumn;

// The rows of both program lists: reading and writing a row by number, and
// copying records to and from the clipboard and the edit buffer. A row
// outside the rows reads as 0 (or the fallback name) and ignores writes.
class ProgRecords
{
public:
    using Rows = juce::OwnedArray<CProgParamColumn>;

    // The row's record, or null for a row outside the rows.
    static CProgParamColumn* rowAt (Rows& rows, int row);

    // A byte index outside the program is treated like a row outside the rows.
    static int progParam (Rows& rows, int row, int index);
    static void setProgParam (Rows& rows, int row, int index, int value);
    static juce::String dispProgName (Rows& rows, int row, const juce::String& fallback);
    static void setDispProgName (Rows& rows, int row, const juce::String& name);
    static int progCategory (Rows& rows, int row);
    static void setProgCategory (Rows& rows, int row, int category);

    // A new record with the bytes, the name through its text, the number and
    // the category of the source.
    static CProgParamColumn* copyOf (CProgParamColumn& source);

    // Sets the name again from its own text, so that codes outside the name
    // code become 0, and the category again from its own byte.
    static void rewriteNameAndCategory (CProgParamColumn& record);

    // The low eight bits of the record's 32 values.
    static void toBytes (CProgParamColumn& record, unsigned char* dest);

    // Replaces the clipboard with copies of the selected rows, in row order.
    static void copySelection (juce::ListBox& list, Rows& rows, Rows& clipboard);

private:
    ProgRecords() = delete;
};
