/*
 * Checks the 32-byte program format across the code that handles it: NameCode, the edit buffer of
 * DataCenter, and CProgParamColumn, which stores ints. Bytes 0 to 9 are the name, where 0 is a
 * blank and 0x01 to 0x3E stand for the ASCII characters '!' to '^', that is the character minus
 * 0x20. The same cases run through all the encoders and decoders, so a change to one must be made
 * in the others. Further tests fix the initial program, the mapping of parameter indexes to bytes,
 * and the two last bytes that no parameter reaches.
 */
#include "CProgParamColumn.h"
#include "DataCenter.h"
#include "NameCode.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    juce::String hexOf (const unsigned char* bytes, int count)
    {
        return juce::String::toHexString (bytes, count, 1).toUpperCase();
    }

    juce::String hexOf (const int* values, int count)
    {
        // Padding to two digits makes values from 0 to 255 print exactly like the byte version
        // above, so both can be compared with one expected string.
        juce::StringArray parts;
        for (int i = 0; i < count; ++i)
            parts.add (juce::String::toHexString (values[i]).paddedLeft ('0', 2).toUpperCase());
        return parts.joinIntoString (" ");
    }

    juce::String hexOf (CProgParamColumn& record, int first, int count)
    {
        // Room for one whole program; count must not exceed 32.
        int values[32];
        for (int i = 0; i < count; ++i)
            values[i] = record.getProgParam (first + i);
        return hexOf (values, count);
    }

    struct EncodeCase
    {
        const char* name;
        juce::String text;
        const char* nameBytes;
    };

    // 'A' is 0x41 - 0x20 = 0x21. Characters above '^' become 0 but keep their position, and so
    // does a non-ASCII character, which takes one place although it is two bytes in UTF-8. The
    // text with digits has eleven characters, so its ']' is dropped.
    const EncodeCase encodeCases[] = {
        { "lower case is outside the code", "ab",           "00 00 00 00 00 00 00 00 00 00" },
        { "upper case",                     "AB",           "21 22 00 00 00 00 00 00 00 00" },
        { "longer than ten keeps ten",      "ABCDEFGHIJKL", "21 22 23 24 25 26 27 28 29 2A" },
        { "empty",                          "",             "00 00 00 00 00 00 00 00 00 00" },
        { "edges of the code",              " !^_`~",       "00 01 3E 00 00 00 00 00 00 00" },
        { "digits and signs",               "0-9 #=>?@[]",  "10 0D 19 00 03 1D 1E 1F 20 3B" },
        { "control and non-ASCII",          juce::String::fromUTF8 ("A\tB\xc3\xa9" "C\x7f"),
                                                            "21 00 22 00 23 00 00 00 00 00" },
    };

    class NameEncoding : public ::testing::TestWithParam<EncodeCase> {};
}

// Every encoder writes the same ten name bytes and leaves the rest of the program alone.
TEST_P (NameEncoding, EveryEncoderWritesTheNameCode)
{
    const auto& c = GetParam();
    SCOPED_TRACE (c.name);

    unsigned char raw[10];
    // With this fill, an encoder that skipped the places after a short name would leave 55 instead
    // of 00.
    std::memset (raw, 0x55, sizeof (raw));
    NameCode::encode (c.text, raw);
    EXPECT_EQ (juce::String (c.nameBytes), hexOf (raw, 10)) << "NameCode";

    DataCenter dc;
    // The 22 bytes after the name, taken before encoding, must come out the same.
    const juce::String restBefore = hexOf (dc.getEditBuf() + 10, 22);
    dc.setCurProgName (c.text);
    EXPECT_EQ (juce::String (c.nameBytes), hexOf (dc.getEditBuf(), 10)) << "DataCenter";
    EXPECT_EQ (restBefore, hexOf (dc.getEditBuf() + 10, 22));

    CProgParamColumn record;
    const juce::String recordRestBefore = hexOf (record, 10, 22);
    record.setDispProgName (c.text);
    EXPECT_EQ (juce::String (c.nameBytes), hexOf (record, 0, 10)) << "CProgParamColumn";
    EXPECT_EQ (recordRestBefore, hexOf (record, 10, 22));
}

INSTANTIATE_TEST_SUITE_P (ProgramData, NameEncoding, ::testing::ValuesIn (encodeCases));

TEST (ProgramData, DecodingGivesTenCharactersAndBlanksOutsideTheCode)
{
    struct Case { std::vector<int> bytes; const char* name; };
    // Codes 0x3F, 0x40 and 0x63 lie above the last valid 0x3E and decode as blanks. Trailing
    // blanks are not trimmed: the result has ten characters.
    const Case cases[] = {
        { { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },                  "          " },
        { { 0x21, 0x22, 0, 0, 0, 0, 0, 0, 0, 0 },            "AB        " },
        { { 0x01, 0x3E, 0x3F, 0x40, 0x63, 0x21, 0, 0, 0, 0 }, "!^   A    " },
        { { 0x10, 0x19, 0x0D, 0x0E, 0x1F, 0, 0, 0, 0, 0x3E }, "09-.?    ^" },
    };

    for (const auto& c : cases)
    {
        DataCenter dc;
        CProgParamColumn record;
        for (int i = 0; i < 10; ++i)
        {
            dc.getEditBuf()[i] = (unsigned char) c.bytes[(size_t) i];
            record.setProgParam (i, c.bytes[(size_t) i]);
        }
        EXPECT_EQ (juce::String (c.name), dc.getCurProgName());
        EXPECT_EQ (juce::String (c.name), record.getDispProgName());
        EXPECT_EQ (juce::String (c.name), NameCode::decode (dc.getEditBuf()));
    }

    // A record holds whole ints: values outside a byte decode as blanks too.
    CProgParamColumn record;
    // Cut down to a byte, 0x21 + 256 would read as 'A' and 62 + 256 as '^'. Only places 4 and 9
    // hold valid codes.
    const int wide[10] = { 0x21 + 256, -1, 0xFF, 1000, 0x21, -0x21, 62 + 256, 0, 0, 0x22 };
    for (int i = 0; i < 10; ++i)
        record.setProgParam (i, wide[i]);
    EXPECT_EQ (juce::String ("    A    B"), record.getDispProgName());
}

TEST (ProgramData, InitialProgram)
{
    const auto* init = DataCenter::m_initProgData;
    EXPECT_EQ (juce::String ("00 27 01 15 12 02 03 02 02 04 11 00 00 0B 1E 11 1B 16 07 00 00 00"),
               hexOf (init + 10, 22));

    // A valid default name: ten characters, each inside the code.
    for (int i = 0; i < 10; ++i)
        EXPECT_LE (init[i], 62) << i;

    // Nothing clamps stored data: amp type 21 limits amp value 1 to 4 only when a type is set.
    DataCenter dc;
    // Byte 13 is 0x15 = 21 and byte 24 is 0x1E = 30, both as in the string above, so a new
    // DataCenter takes them over unchanged.
    EXPECT_EQ (21, dc.getFxType (13));
    EXPECT_EQ (30, dc.getFxValue (24));
}

TEST (ProgramData, ParameterIndexAddressesItsByteWithTwentyFiveAndTwentySixSwapped)
{
    for (int index = 0; index < 30; ++index)
    {
        // Only this pair is crossed: index 25 is stored in byte 26 and index 26 in byte 25.
        const int expectedByte = index == 25 ? 26 : index == 26 ? 25 : index;
        EXPECT_EQ (expectedByte, DataCenter::byteOfIndex (index)) << index;
    }

    for (int index = 18; index < 30; ++index)
    {
        // A fresh edit buffer for each index, so only the write under test can differ from the
        // copy.
        DataCenter dc;
        unsigned char before[32];
        std::memcpy (before, dc.getEditBuf(), 32);

        dc.setFxValue (index, 0x5A);

        const int byte = DataCenter::byteOfIndex (index);
        for (int b = 0; b < 32; ++b)
            EXPECT_EQ (b == byte ? 0x5A : before[b], dc.getEditBuf()[b]) << "index " << index << " byte " << b;
        EXPECT_EQ (0x5A, dc.getFxValue (index));
    }
}

// Bytes 30 and 31 have no parameter index: every copy keeps them and no operation changes them.
TEST (ProgramData, BytesThirtyAndThirtyOnePassThroughUnchanged)
{
    unsigned char program[32];
    std::memcpy (program, DataCenter::m_initProgData, 32);
    program[30] = 0xA5;
    program[31] = 0x5A;

    DataCenter dc;
    dc.UpdateEditBuf (program);
    dc.PushEditBuf();
    // Runs past both ends, so that indexes -1 and 30 to 32 are shown not to reach the last two
    // bytes.
    for (int index = -1; index <= 32; ++index)
    {
        dc.setFxType (index, 0xFF);
        dc.setFxValue (index, 0xFF);
    }
    dc.setCurProgName ("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ (juce::String ("A5 5A"), hexOf (dc.getEditBuf() + 30, 2));

    // Cleared so that the values can only come back from the copy made by PushEditBuf().
    dc.getEditBuf()[30] = 0;
    dc.getEditBuf()[31] = 0;
    dc.PopEditBuf();
    EXPECT_EQ (juce::String ("A5 5A"), hexOf (dc.getEditBuf() + 30, 2));

    CProgParamColumn record (dc.getEditBuf());
    // 26 letters are far more than the ten name places; the surplus must not run on into later
    // bytes.
    record.setDispProgName ("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    record.setProgCategory (2);
    EXPECT_EQ (juce::String ("A5 5A"), hexOf (record, 30, 2));
}
