/*
 * Checks CProgParamColumn as the holder of one program: 32 int values plus a program number. It
 * starts from the DataCenter's initial program or from 32 given bytes, which it copies. Values are
 * kept as whole ints, while the name and the category are views onto the same 32 values, so
 * setting one through either way shows in the other.
 */
#include "CProgParamColumn.h"
#include "DataCenter.h"

#include <gtest/gtest.h>

namespace
{
    std::vector<int> bytesOf (CProgParamColumn& record)
    {
        std::vector<int> out;
        for (int i = 0; i < 32; ++i)
            out.push_back (record.getProgParam (i));
        return out;
    }

    std::vector<int> asInts (const unsigned char* data)
    {
        // Reads exactly 32 bytes and widens them unsigned, so 255 stays 255.
        return std::vector<int> (data, data + 32);
    }
}

TEST (ProgramRecord, ConstructorsTakeTheInitialProgramOrTheGivenBytes)
{
    CProgParamColumn initial;
    // A new record carries no program number, whichever constructor made it.
    EXPECT_EQ (-1, initial.m_iProgNo);
    EXPECT_EQ (asInts (DataCenter::m_initProgData), bytesOf (initial));
    EXPECT_FALSE (initial.isVisible());
    EXPECT_EQ (0, initial.getNumChildComponents());

    // Bytes above 127 come in as their unsigned value.
    unsigned char data[32];
    // Runs from 255 down to 255 - 217 = 38; the first 19 values are above 127 and would turn
    // negative as signed bytes.
    for (int i = 0; i < 32; ++i)
        data[i] = (unsigned char) (255 - 7 * i);
    CProgParamColumn fromBytes (data);
    EXPECT_EQ (-1, fromBytes.m_iProgNo);
    EXPECT_EQ (asInts (data), bytesOf (fromBytes));
    EXPECT_EQ (255, fromBytes.getProgParam (0));

    // The record keeps its own copy.
    data[3] = 0;
    EXPECT_EQ (255 - 21, fromBytes.getProgParam (3));
}

TEST (ProgramRecord, HoldsWholeIntsWithoutTruncation)
{
    CProgParamColumn record;
    // Stored in a byte, 300 would come back as 44 and -7 as 249.
    const int values[] = { 300, -7, 0x12345, 0, 99 };
    for (int i = 0; i < 5; ++i)
    {
        record.setProgParam (5 + i, values[i]);
        EXPECT_EQ (values[i], record.getProgParam (5 + i));
    }

    // The category is parameter 10 itself, not a separate field, so it is read and written both
    // ways.
    record.setProgCategory (2);
    EXPECT_EQ (2, record.getProgParam (10));
    EXPECT_EQ (2, record.getProgCategory());
    record.setProgParam (10, 1);
    EXPECT_EQ (1, record.getProgCategory());

    record.m_iProgNo = 417;
    EXPECT_EQ (417, record.m_iProgNo);
}

TEST (ProgramRecord, DisplayNameKeepsTenCharacters)
{
    struct Case { const char* text; const char* name; };
    // Lower case has no code, so "clean" becomes five blanks and, with the space, six stand before
    // TONE.
    const Case cases[] = {
        { "ABCDEFGHIJKL", "ABCDEFGHIJ" },
        { "AB",           "AB        " },
        { "",             "          " },
        { "clean TONE",   "      TONE" },
    };

    for (const auto& c : cases)
    {
        CProgParamColumn record;
        // Parameter 11 lies just behind the name and category; a name write must leave its wide
        // value whole.
        record.setProgParam (11, 300);
        record.setDispProgName (c.text);
        EXPECT_EQ (juce::String (c.name), record.getDispProgName()) << c.text;
        EXPECT_EQ (10, record.getDispProgName().length());
        EXPECT_EQ (300, record.getProgParam (11));
    }

    // A shorter name clears the positions of the longer one before it.
    CProgParamColumn record;
    record.setDispProgName ("ABCDEFGHIJ");
    record.setDispProgName ("XY");
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ (0, record.getProgParam (i)) << i;
}
