/*
 * Checks the built-in table of 200 programs of 32 bytes: two entries against fixed bytes after the
 * name, then the whole table by counts, bounds and names. An entry holds the name in bytes 0 to 9,
 * the category in 10, the block switches in 11, types in 12 to 17 and values in 18 to 29. The
 * type-dependent limits come from DataCenter's own clamping rules.
 */
#include "DataCenter.h"
#include "FactoryPrograms.h"
#include "NameCode.h"

#include <gtest/gtest.h>

namespace
{
    juce::String hexOf (const unsigned char* data, int size)
    {
        return juce::String::toHexString (data, size).toUpperCase();
    }

    // Number of types per block: dynamics, amp, cabinet, modulation, delay, reverb.
    constexpr int kTypeCounts[6] = { 27, 26, 23, 46, 25, 10 };
}

TEST (FactoryPrograms, FirstAndLastEntryHoldTheirFixedBytes)
{
    // Skips the ten name bytes; the 22 that follow complete the 32.
    EXPECT_EQ (juce::String ("00 2F 11 0A 09 00 00 02 12 04 15 0A 00 0C 1E 1E 16 13 13 00 00 00"),
               hexOf (m_ucROMProgDataN[0] + 10, 22));
    EXPECT_EQ (juce::String ("01 2B 00 19 0D 03 0E 06 1B 19 1C 0C 0F 09 14 13 01 1A 09 39 00 00"),
               hexOf (m_ucROMProgDataN[199] + 10, 22));
}

TEST (FactoryPrograms, CategoriesAre160GuitarAnd40Bass)
{
    int counts[2] = { 0, 0 };
    for (int entry = 0; entry < 200; ++entry)
    {
        const int category = m_ucROMProgDataN[entry][10];
        // This has to stop the test, since the value is used next as an index into two counters.
        ASSERT_TRUE (category == 0 || category == 1) << "entry " << entry;
        ++counts[category];
    }
    EXPECT_EQ (160, counts[0]);
    EXPECT_EQ (40, counts[1]);
}

// Every byte is one the editor offers for its place; the clamps are the data model's own.
TEST (FactoryPrograms, EveryEntryStaysWithinItsBounds)
{
    DataCenter dc;
    for (int entry = 0; entry < 200; ++entry)
    {
        SCOPED_TRACE ("entry " + std::to_string (entry));
        const unsigned char* p = m_ucROMProgDataN[entry];

        for (int i = 0; i < 32; ++i)
            EXPECT_LE (p[i], 99) << "byte " << i;
        for (int i = 0; i < 10; ++i)
            EXPECT_LE (p[i], 62) << "name byte " << i;

        // 63 is six bits, one for each block with a type in bytes 12 to 17.
        EXPECT_LE (p[11], 63);
        for (int block = 0; block < 6; ++block)
            EXPECT_LT (p[12 + block], kTypeCounts[block]) << "block " << block;

        for (int i = 18; i <= 28; ++i)
            EXPECT_LE (p[i], 30) << "value byte " << i;
        // A clamp returns its input when that is within the limit, so equality means nothing would
        // be lowered. Amp type 25 with 16 in byte 26 would give 15 and fail.
        EXPECT_EQ (p[18], dc.clipDynValue (p[12], p[18]));
        EXPECT_EQ (p[24], dc.clipGainMFQ (p[13], p[24]));
        EXPECT_EQ (p[26], dc.clipTreble (p[13], p[26]));
        EXPECT_EQ (p[21], dc.clipModValue (p[15], p[21]));

        EXPECT_LE (p[29], 99);
        EXPECT_EQ (0, p[30]);
        EXPECT_EQ (0, p[31]);
    }
}

TEST (FactoryPrograms, NamesAreTenCharactersDistinctAndNotBlank)
{
    juce::StringArray names;
    for (int entry = 0; entry < 200; ++entry)
    {
        const juce::String name = NameCode::decode (m_ucROMProgDataN[entry]);
        EXPECT_EQ (10, name.length()) << "entry " << entry;
        EXPECT_TRUE (name.trim().isNotEmpty()) << "entry " << entry;
        EXPECT_EQ (name, name.toUpperCase()) << "entry " << entry;
        names.add (name);
    }
    // Compares with case; two equal names would leave 199.
    names.removeDuplicates (false);
    EXPECT_EQ (200, names.size());
}
