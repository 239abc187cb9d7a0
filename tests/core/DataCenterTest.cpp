/*
 * Checks the data model's 32-byte edit buffer and the rules for changing it. The four clamping
 * rules are tested alone, first at chosen edges and then over all 256 type values against the
 * ruleLimits table. setFxType is then run on FxFixture, which lists the changed bytes, so a stray
 * write shows up as well as a missing one. Later tests cover index ranges, program numbers, the
 * saved copy of the buffer, names and the clipboard. Every test builds its own DataCenter and
 * takes over no model state from another.
 */
#include "CProgParamColumn.h"
#include "DataCenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST (DataCenter, NewModelHoldsTheInitialProgram)
{
    DataCenter dc;
    EXPECT_EQ (0, std::memcmp (dc.getEditBuf(), DataCenter::m_initProgData, 32));
    EXPECT_EQ (juce::String ("INIT SOUND"), dc.getCurProgName());
}

namespace
{
    using Rule = int (DataCenter::*) (unsigned char, int);

    // Both ends are included, and the types between them share one upper limit.
    struct Limit
    {
        int firstType, lastType, limit;
    };

    struct RuleLimits
    {
        const char* name;
        Rule rule;
        std::vector<Limit> limits;
    };

    // The limits are written out apart from the model's code, so a limit changed there must be
    // changed here too. The ranges of one rule do not overlap, so the first match in limitOf is
    // the only one.
    const RuleLimits ruleLimits[] = {
        { "clipDynValue", &DataCenter::clipDynValue,
          { { 0, 0, 27 }, { 2, 2, 27 }, { 7, 7, 27 }, { 9, 9, 27 }, { 17, 17, 27 }, { 19, 21, 27 } } },
        { "clipGainMFQ", &DataCenter::clipGainMFQ, { { 15, 21, 4 }, { 25, 25, 27 } } },
        { "clipTreble", &DataCenter::clipTreble, { { 25, 25, 15 } } },
        { "clipModValue", &DataCenter::clipModValue,
          { { 16, 18, 27 }, { 19, 21, 29 }, { 22, 28, 11 }, { 33, 33, 27 } } },
    };

    // Returns -1 when no range holds the type. The smallest limit in the table is 4, so -1 cannot
    // be mistaken for one.
    int limitOf (const RuleLimits& r, int type)
    {
        for (const auto& l : r.limits)
            if (type >= l.firstType && type <= l.lastType)
                return l.limit;
        return -1;
    }

    juce::String hexOf (const unsigned char* bytes, int count)
    {
        return juce::String::toHexString (bytes, count, 1).toUpperCase();
    }

    // A program whose guarded values all lie above every limit, with an unused bit set in byte 11.
    struct FxFixture
    {
        FxFixture()
        {
            std::memcpy (program, DataCenter::m_initProgData, 32);
            // setFxType must add its block's bit and leave this one alone: index 12 turns 0x80
            // into 0x81, index 17 turns it into 0xA0.
            program[11] = 0x80;
            program[18] = 30;
            program[21] = 30;
            // 10 is above the limit of 4 for amp types 15 to 21 but below the 27 of type 25, so
            // type 25 leaves this byte as it is.
            program[24] = 10;
            program[26] = 20;
            dc.UpdateEditBuf (program);
        }

        // Every byte that differs from the fixture, as "byte=value" in hex.
        juce::String changes() const
        {
            juce::StringArray out;
            // The byte number is decimal and the value two hex digits: byte 18 lowered from 30 to
            // 27 gives "18=1B". The upward loop fixes the order of the items.
            for (int b = 0; b < 32; ++b)
                if (dc.getEditBuf()[b] != program[b])
                    out.add (juce::String (b) + "=" + juce::String::toHexString (dc.getEditBuf()[b]).paddedLeft ('0', 2).toUpperCase());
            return out.joinIntoString (" ");
        }

        DataCenter dc;
        unsigned char program[32];
    };
}

TEST (DataCenter, ClampingRulesAtTheirEdges)
{
    struct Case { Rule rule; int type; int value; int result; };
    // Rows sit on both sides of range ends and limits: under clipGainMFQ type 21 gives 4, while
    // type 22 keeps 30. The rules have no lower bound, so -5 comes back as -5.
    const Case cases[] = {
        { &DataCenter::clipDynValue, 0, 30, 27 },   { &DataCenter::clipDynValue, 1, 30, 30 },
        { &DataCenter::clipDynValue, 21, 28, 27 },  { &DataCenter::clipDynValue, 22, 30, 30 },
        { &DataCenter::clipDynValue, 9, 27, 27 },   { &DataCenter::clipDynValue, 9, 26, 26 },
        { &DataCenter::clipDynValue, 2, -5, -5 },   { &DataCenter::clipDynValue, 2, 300, 27 },
        { &DataCenter::clipGainMFQ, 14, 30, 30 },   { &DataCenter::clipGainMFQ, 15, 5, 4 },
        { &DataCenter::clipGainMFQ, 21, 30, 4 },    { &DataCenter::clipGainMFQ, 22, 30, 30 },
        { &DataCenter::clipGainMFQ, 24, 30, 30 },   { &DataCenter::clipGainMFQ, 25, 30, 27 },
        { &DataCenter::clipGainMFQ, 26, 30, 30 },   { &DataCenter::clipGainMFQ, 18, 3, 3 },
        { &DataCenter::clipTreble, 24, 30, 30 },    { &DataCenter::clipTreble, 25, 30, 15 },
        { &DataCenter::clipTreble, 25, 15, 15 },    { &DataCenter::clipTreble, 26, 30, 30 },
        { &DataCenter::clipModValue, 15, 30, 30 },  { &DataCenter::clipModValue, 16, 30, 27 },
        { &DataCenter::clipModValue, 18, 28, 27 },  { &DataCenter::clipModValue, 19, 30, 29 },
        { &DataCenter::clipModValue, 21, 29, 29 },  { &DataCenter::clipModValue, 22, 30, 11 },
        { &DataCenter::clipModValue, 28, 12, 11 },  { &DataCenter::clipModValue, 29, 30, 30 },
        { &DataCenter::clipModValue, 32, 30, 30 },  { &DataCenter::clipModValue, 33, 30, 27 },
        { &DataCenter::clipModValue, 34, 30, 30 },  { &DataCenter::clipModValue, 22, -1, -1 },
    };

    DataCenter dc;
    for (const auto& c : cases)
        EXPECT_EQ (c.result, (dc.*c.rule) ((unsigned char) c.type, c.value)) << "type " << c.type << " value " << c.value;
}

// Every type of the byte: a listed type lowers values above its limit, every other type leaves them.
TEST (DataCenter, ClampingRulesOverEveryType)
{
    DataCenter dc;
    for (const auto& r : ruleLimits)
    {
        for (int type = 0; type < 256; ++type)
        {
            const int limit = limitOf (r, type);
            for (const int value : { -100, 0, 3, 11, 27, 30, 99, 255, 1000 })
            {
                const int expected = (limit >= 0 && value > limit) ? limit : value;
                EXPECT_EQ (expected, (dc.*r.rule) ((unsigned char) type, value))
                    << r.name << " type " << type << " value " << value;
            }
        }
    }
}

TEST (DataCenter, SetFxTypeStoresTheTypeSwitchesTheBlockOnAndClamps)
{
    struct Case { int index; int type; const char* changes; };
    // Traced for { 15, 22 }: byte 11 becomes 0x80 | 0x08 = 0x88, byte 15 takes 22 = 0x16, and byte
    // 21 drops from 30 to 11 = 0x0B. The type byte is not listed when the initial program already
    // holds that type, as with { 16, 3 }. In the last row the index names no type, so not even a
    // block bit is set.
    const Case cases[] = {
        { 12, 0,   "11=81 12=00 18=1B" },
        { 12, 1,   "11=81" },                       // same type as before: the bit is still set
        { 12, 21,  "11=81 12=15 18=1B" },
        { 12, 22,  "11=81 12=16" },
        { 12, 256, "11=81 12=00 18=1B" },            // low eight bits, read back as type 0
        { 13, 15,  "11=82 13=0F 24=04" },
        { 13, 25,  "11=82 13=19 26=0F" },
        { 13, 14,  "11=82 13=0E" },
        { 14, 7,   "11=84 14=07" },
        { 15, 16,  "11=88 15=10 21=1B" },
        { 15, 19,  "11=88 15=13 21=1D" },
        { 15, 22,  "11=88 15=16 21=0B" },
        { 15, 33,  "11=88 15=21 21=1B" },
        { 15, 29,  "11=88 15=1D" },
        { 15, 34,  "11=88 15=22" },
        { 16, 3,   "11=90" },
        { 16, 24,  "11=90 16=18" },
        { 17, 9,   "11=A0 17=09" },
        { 11, 5,   "" }, { 18, 5, "" }, { -1, 5, "" }, { 0, 5, "" }, { 30, 5, "" },
    };

    for (const auto& c : cases)
    {
        // Block bits and lowered values would carry over into the next case if the fixture were
        // shared.
        FxFixture f;
        f.dc.setFxType (c.index, c.type);
        EXPECT_EQ (juce::String (c.changes), f.changes()) << "setFxType (" << c.index << ", " << c.type << ")";
    }
}

TEST (DataCenter, SetFxTypeAmpClampsBothValuesInTurn)
{
    FxFixture f;
    f.dc.setFxType (13, 15);
    EXPECT_EQ (4, f.dc.getEditBuf()[24]);
    EXPECT_EQ (20, f.dc.getEditBuf()[26]);
    // Type 25 allows the first value up to 27, but the 4 left by type 15 stays: clamping only
    // lowers, and the earlier 10 does not come back.
    f.dc.setFxType (13, 25);
    EXPECT_EQ (4, f.dc.getEditBuf()[24]);
    EXPECT_EQ (15, f.dc.getEditBuf()[26]);
}

// Stored bytes compare unsigned: 200 is above every limit, not a negative value.
TEST (DataCenter, SetFxTypeComparesStoredValuesUnsigned)
{
    FxFixture f;
    // Held in a signed char, 200 would be -56 and would slip under the limits.
    f.dc.getEditBuf()[18] = 200;
    f.dc.getEditBuf()[21] = 200;
    f.dc.getEditBuf()[24] = 200;
    f.dc.getEditBuf()[26] = 200;
    f.dc.setFxType (12, 0);
    f.dc.setFxType (15, 22);
    f.dc.setFxType (13, 25);
    const auto* buf = f.dc.getEditBuf();
    const unsigned char guarded[] = { buf[18], buf[21], buf[24], buf[26] };
    EXPECT_EQ (juce::String ("1B 0B 1B 0F"), hexOf (guarded, 4));
}

TEST (DataCenter, GettersAnswer255OutsideTheirRangeAndSettersIgnoreIt)
{
    DataCenter dc;
    const juce::String before = hexOf (dc.getEditBuf(), 32);

    // Types answer at indices 12 to 17 and values at 18 to 29. Index 11 is a real byte of the
    // buffer, yet neither getter gives it out.
    for (const int index : { -1, 0, 10, 11, 18, 29, 30, 255 })
        EXPECT_EQ (255, dc.getFxType (index)) << index;
    for (const int index : { -1, 0, 11, 12, 17, 30, 31, 255 })
        EXPECT_EQ (255, dc.getFxValue (index)) << index;

    for (int index = 12; index <= 17; ++index)
        EXPECT_EQ (DataCenter::m_initProgData[index], dc.getFxType (index)) << index;
    // A value's index need not be its byte: index 25 lives in byte 26, so the expected value is
    // looked up through byteOfIndex.
    for (int index = 18; index <= 29; ++index)
        EXPECT_EQ (DataCenter::m_initProgData[DataCenter::byteOfIndex (index)], dc.getFxValue (index)) << index;

    for (const int index : { -1, 0, 10, 11, 17, 30, 31, 100 })
        dc.setFxValue (index, 7);
    for (const int index : { -1, 0, 10, 11, 18, 29, 30, 100 })
        dc.setFxType (index, 7);
    EXPECT_EQ (before, hexOf (dc.getEditBuf(), 32));
}

TEST (DataCenter, SetFxValueStoresWithoutClampingAndKeepsTheLowByte)
{
    for (int type = 0; type < 27; ++type)
    {
        DataCenter dc;
        // Written directly, since setFxType would also set the block's bit and clamp. The 40
        // stored next is above the limits, so a clamp in setFxValue would show.
        dc.getEditBuf()[12] = (unsigned char) type;
        dc.setFxValue (18, 40);
        EXPECT_EQ (40, dc.getFxValue (18)) << type;
    }

    DataCenter dc;
    // 0x130 is stored as 0x30. Byte 25 must keep its content, which catches a write that takes the
    // index for the byte number.
    dc.setFxValue (25, 0x130);
    EXPECT_EQ (0x30, dc.getEditBuf()[26]);
    EXPECT_EQ (0x30, dc.getFxValue (25));
    EXPECT_EQ (DataCenter::m_initProgData[25], dc.getEditBuf()[25]);
}

TEST (DataCenter, SetCurProgNo)
{
    struct Case { int bank; int number; int progNo; int expBank; int expInBank; int expCur; };
    const int keep = -1;   // the one-argument form is used when bank is keep
    // With two arguments the current number is bank * 100 + number, so 9 and 99 give 999. The
    // one-argument form splits the other way: 1234 gives bank 12 and number 34.
    const Case cases[] = {
        { 10, 0,  0,    1,  23, 123 },   // ignored
        { 0, 100, 0,    1,  23, 123 },   // ignored
        { 9, 99,  0,    9,  99, 999 },
        { 0, 0,   0,    0,  0,  0 },
        { 3, 7,   0,    3,  7,  307 },
        { keep, 0, 1234, 12, 34, 1234 },  // no range check
        { keep, 0, 399,  3,  99, 399 },
        { keep, 0, 0,    0,  0,  0 },
    };

    for (const auto& c : cases)
    {
        DataCenter dc;
        // Starting from 123 instead of 0 tells an ignored call from one that stored zeros.
        dc.setCurProgNo (123);
        if (c.bank == keep)
            dc.setCurProgNo (c.progNo);
        else
            dc.setCurProgNo (c.bank, c.number);
        EXPECT_EQ (c.expBank, dc.m_iBankNo) << c.bank << "/" << c.number << "/" << c.progNo;
        EXPECT_EQ (c.expInBank, dc.m_iProgNoInBank) << c.bank << "/" << c.number << "/" << c.progNo;
        EXPECT_EQ (c.expCur, dc.m_iCurProgNo) << c.bank << "/" << c.number << "/" << c.progNo;
    }
}

TEST (DataCenter, PushAndPopEditBufRestoreTheEditBufferExactly)
{
    DataCenter dc;
    // These are 32 different values from 0xC0 to 0xDF, so a misplaced byte shows. They are also
    // far above the limits, so a clamp while saving or restoring shows too.
    for (int b = 0; b < 32; ++b)
        dc.getEditBuf()[b] = (unsigned char) (0xC0 + b);
    const juce::String saved = hexOf (dc.getEditBuf(), 32);

    dc.PushEditBuf();
    EXPECT_TRUE (dc.m_bEditBufSaved);
    EXPECT_EQ (saved, hexOf (dc.getEditBuf(), 32));

    unsigned char other[32];
    std::memcpy (other, DataCenter::m_initProgData, 32);
    dc.UpdateEditBuf (other);
    dc.setFxType (13, 25);
    dc.PopEditBuf();
    EXPECT_FALSE (dc.m_bEditBufSaved);
    EXPECT_EQ (saved, hexOf (dc.getEditBuf(), 32));

    // A second push before the pop overwrites the saved copy.
    dc.PushEditBuf();
    dc.setCurProgName ("SECOND");
    const juce::String second = hexOf (dc.getEditBuf(), 32);
    // There is one saved copy, not a stack: this push drops the 0xC0 pattern, and the pop then
    // returns the buffer named SECOND.
    dc.PushEditBuf();
    dc.setCurProgName ("THIRD");
    dc.PopEditBuf();
    EXPECT_EQ (second, hexOf (dc.getEditBuf(), 32));
}

TEST (DataCenter, SetCurProgNameClearsPastTheTextAndReadsBackTenCharacters)
{
    DataCenter dc;
    // The old name must reach the tenth byte, or the zeros expected there after the short name
    // would prove nothing.
    ASSERT_NE (0, dc.getEditBuf()[9]);
    dc.setCurProgName ("ABC");
    // A stored code is the ASCII code less 0x20, so 'A' (0x41) becomes 0x21. Code 0 reads as a
    // blank, which pads three letters to ten.
    EXPECT_EQ (juce::String ("21 22 23 00 00 00 00 00 00 00"), hexOf (dc.getEditBuf(), 10));
    EXPECT_EQ (juce::String ("ABC       "), dc.getCurProgName());

    // Lower-case letters come back as blanks, so only the C at position 6, counted from 0, is
    // left.
    dc.setCurProgName ("lower Case");
    EXPECT_EQ (juce::String ("      C   "), dc.getCurProgName());
}

TEST (DataCenter, NewModelStartsCleared)
{
    DataCenter dc;
    EXPECT_EQ (hexOf (DataCenter::m_initProgData, 32), hexOf (dc.getEditBuf(), 32));
    // Compares addresses, not bytes: the getter must hand out the table itself.
    EXPECT_EQ (DataCenter::m_initProgData, dc.getInitProgData());
    EXPECT_EQ (0, dc.getNumRowsClipBoard());
    for (int p = 0; p < DataCenter::kNumUserProgs; ++p)
        EXPECT_FALSE (dc.m_bProgChanged[p]) << p;
    EXPECT_FALSE (dc.m_bEditBufSaved);
    EXPECT_FALSE (dc.m_bConnected);
    EXPECT_EQ (0, dc.m_iSelProgNo);
    EXPECT_EQ (0, dc.m_iCurProgNo);
    EXPECT_EQ (0, dc.m_iBankNo);
    EXPECT_EQ (0, dc.m_iProgNoInBank);
    EXPECT_EQ (0, dc.m_iMidiCh);
    EXPECT_EQ (0, dc.m_ucModel);
    EXPECT_EQ (0, dc.m_iVersionMajor);
    EXPECT_EQ (0, dc.m_iVersionMinor);
    EXPECT_EQ (0, dc.m_iActiveList);
    EXPECT_EQ (0, dc.m_iCurPage);

    dc.setVersionNo (2, 7);
    EXPECT_EQ (2, dc.m_iVersionMajor);
    EXPECT_EQ (7, dc.m_iVersionMinor);
}

// The clipboard owns its records; the model deletes them (the leak check sees any left over).
TEST (DataCenter, ClipboardCountsAndOwnsItsRecords)
{
    DataCenter dc;
    // Both records are handed over here, so a delete in the test would free them twice.
    dc.m_aClipBoard.add (new CProgParamColumn());
    dc.m_aClipBoard.add (new CProgParamColumn (DataCenter::m_initProgData));
    EXPECT_EQ (2, dc.getNumRowsClipBoard());
}
