/*
 * Checks the two conversions between a knob's raw position and its text: getZRDispVal shows a
 * position, getZREditVal reads typed text. For some indices the scale depends on a block's type,
 * which is looked up in the model's edit buffer, so the type byte is set before converting. Tables
 * of chosen rows come first, then loops over all types for the round trip and for odd input. The
 * model is reached through the Host instance, which ScopedHost creates and removes; the first test
 * also covers its absence.
 */
#include <gtest/gtest.h>

#include "DataCenter.h"
#include "DispCenter.h"
#include "Host.h"

namespace
{
    // For rows whose index has a fixed scale; setType then writes nothing.
    constexpr int kNoType = -1;

    // The type index of the block whose type selects the scale of a value index; -1 for none.
    int typeIndexOf (int index)
    {
        // Indices 24 and 25 are two knobs of one block and share byte 13. The -1 has two uses:
        // setType skips the write for it, and the loops over types stop after one pass.
        switch (index)
        {
            case 18: return 12;
            case 21: return 15;
            case 24: case 25: return 13;
            case 29: return 16;
            default: return -1;
        }
    }

    // Ties the Host instance to a scope. A failed ASSERT returns from the test early, but the
    // destructor still runs, so the next test does not inherit an instance.
    struct ScopedHost
    {
        ScopedHost() { Host::createInstance(); }
        ~ScopedHost() { Host::destroyInstance(); }
    };

    class DispCenterWithModel : public ::testing::Test
    {
    protected:
        // Writes the byte directly instead of calling setFxType, so no block bit is set and no
        // stored value is clamped.
        void setType (int index, int type)
        {
            const int typeIndex = typeIndexOf (index);
            if (typeIndex >= 0 && type != kNoType)
                dataCenter->m_pEditBuf[typeIndex] = (unsigned char) type;
        }

        // The knob's top value for the index under the block's type.
        int topValue (int index, int type)
        {
            const auto t = (unsigned char) type;
            // Passing 30 through the model's own clamp returns the top itself: 15 for index 25
            // with type 25, and 30 for a type without a limit. Index 29 runs to 99 whatever the
            // type.
            switch (index)
            {
                case 18: return dataCenter->clipDynValue (t, 30);
                case 21: return dataCenter->clipModValue (t, 30);
                case 24: return dataCenter->clipGainMFQ (t, 30);
                case 25: return dataCenter->clipTreble (t, 30);
                case 29: return 99;
                default: return 30;
            }
        }

        // Declared first because dataCenter is read from the instance it creates. Members are
        // destroyed in reverse order, so disp goes before the host.
        ScopedHost host;
        DataCenter* dataCenter = Host::getInstance()->m_pDataCenter;
        DispCenter disp;
    };

    struct DispCase { int index; int type; int raw; const char* text; };
    struct EditCase { int index; int type; const char* text; int raw; };
}

TEST (DispCenterNoModel, ShowsDashesAndReadsLeadingWholeNumber)
{
    ASSERT_EQ (Host::getInstance(), nullptr);
    DispCenter disp;
    EXPECT_EQ (disp.m_strDispVal, " ");
    EXPECT_EQ (disp.getZRDispVal (18, 5), "---");
    EXPECT_EQ (disp.m_strDispVal, " ");
    // Without a model there is no scale, so the result is the number itself and not a position: it
    // can be negative, and text that starts with no number gives 0.
    EXPECT_EQ (disp.getZREditVal (19, "12abc"), 12);
    EXPECT_EQ (disp.getZREditVal (29, "-7"), -7);
    EXPECT_EQ (disp.getZREditVal (21, "abc"), 0);

    {
        ScopedHost host;
        // disp was made before the host, so the instance must be looked up at the time of the
        // call. Position 15 of 30 shows as 5.0.
        EXPECT_EQ (disp.getZRDispVal (19, 15), "5.0");

        // A root object without a data model behaves as no root object.
        auto* host2 = Host::getInstance();
        auto* model = host2->m_pDataCenter;
        host2->m_pDataCenter = nullptr;
        EXPECT_EQ (disp.getZRDispVal (19, 30), "---");
        EXPECT_EQ (disp.getZREditVal (19, "12abc"), 12);
        // Put back before the scope ends, so the host is destroyed with the model it was created
        // with.
        host2->m_pDataCenter = model;
    }

    // The "---" given without a model is returned but not stored, so m_strDispVal still holds the
    // text of the last call that had one.
    EXPECT_EQ (disp.getZRDispVal (19, 30), "---");
    EXPECT_EQ (disp.m_strDispVal, "5.0");
}

TEST_F (DispCenterWithModel, ShowsTheTextOfEachScaleAndType)
{
    // Rows sit on both sides of the borders between type groups. For index 18, type 2 has 28
    // steps, so 27 is "10.0" and 28 is "---", while 30 gives "***". For index 24 with type 17 the
    // position wraps round five: 7 % 5 = 2, shown as "3". For index 29 with a long type the unit
    // changes from ms to s between 50 and 51.
    static const DispCase cases[] = {
        // Plain 0.0-10.0 scale, type ignored; past the table "---".
        { 19, kNoType, 0, "0.0" }, { 19, kNoType, 15, "5.0" }, { 19, kNoType, 30, "10.0" },
        { 23, kNoType, 31, "---" }, { 28, kNoType, -1, "---" }, { 0, kNoType, 1, "0.3" },
        // Dynamics: the eight 1.0-10.0 types, then others.
        { 18, 2, 0, "1.0" }, { 18, 2, 27, "10.0" }, { 18, 2, 28, "---" }, { 18, 2, 30, "***" },
        { 18, 2, 31, "---" }, { 18, 0, 0, "1.0" }, { 18, 7, 0, "1.0" }, { 18, 9, 0, "1.0" },
        { 18, 17, 0, "1.0" }, { 18, 19, 0, "1.0" }, { 18, 20, 0, "1.0" }, { 18, 21, 0, "1.0" },
        { 18, 1, 27, "9.0" }, { 18, 1, 31, "---" }, { 18, 8, 0, "0.0" }, { 18, 18, 0, "0.0" },
        { 18, 22, 0, "0.0" }, { 18, 255, 30, "10.0" },
        // Modulation: raw 12 at both ends of every group.
        { 21, 0, 12, "0.7" }, { 21, 8, 12, "0.7" }, { 21, 9, 12, "4.6" }, { 21, 13, 12, "4.6" },
        { 21, 14, 12, "0.7" }, { 21, 15, 12, "0.7" }, { 21, 16, 12, "5.0" }, { 21, 18, 12, "5.0" },
        { 21, 33, 12, "5.0" }, { 21, 19, 12, "-2" }, { 21, 21, 12, "-2" }, { 21, 22, 12, "---" },
        { 21, 28, 12, "---" }, { 21, 29, 12, "4.0" }, { 21, 32, 12, "4.0" }, { 21, 34, 12, "4.0" },
        { 21, 41, 12, "4.0" }, { 21, 42, 12, "0.7" }, { 21, 255, 12, "0.7" },
        { 21, 20, 14, "-d" }, { 21, 20, 15, " d" }, { 21, 20, 29, "24" }, { 21, 20, 30, "---" },
        { 21, 20, 31, "---" }, { 21, 23, 1, " C# " }, { 21, 23, 11, " B " }, { 21, 23, 13, "---" },
        { 21, 11, 5, "2.5" }, { 21, 11, 31, "---" }, { 21, 45, 0, "0.10" }, { 21, 45, 31, "---" },
        { 21, 17, 28, "---" }, { 21, 17, 31, "---" },
        // Amp, first knob: mid-frequency switch, threshold, gain.
        { 24, 17, 0, "1" }, { 24, 17, 4, "5" }, { 24, 17, 7, "3" }, { 24, 15, 2, "3" },
        { 24, 21, 2, "3" }, { 24, 17, -1, "---" }, { 24, 14, 2, "0.7" }, { 24, 22, 2, "0.7" },
        { 24, 25, 27, "10.0" }, { 24, 25, 30, "***" }, { 24, 25, 31, "---" }, { 24, 24, 31, "---" },
        // Amp, second knob: oscillator type for amp 25, treble otherwise.
        { 25, 25, 0, "-2 SAW" }, { 25, 25, 3, " SAW " }, { 25, 25, 15, "+2 SIN P" },
        { 25, 25, 16, "---" }, { 25, 25, 17, "---" }, { 25, 24, 3, "1.0" }, { 25, 26, 3, "1.0" },
        // Delay time, long and short types.
        { 29, 7, 0, "0[ms]" }, { 29, 7, 1, "10[ms]" }, { 29, 7, 50, "980[ms]" },
        { 29, 7, 51, "1.00[s]" }, { 29, 7, 52, "1.02[s]" }, { 29, 7, 98, "1.95[s]" },
        { 29, 7, 99, "2.00[s]" }, { 29, 5, 99, "2.00[s]" }, { 29, 7, 100, "---" },
        { 29, 7, -1, "---" }, { 29, 4, 52, "255[ms]" }, { 29, 0, 0, "0[ms]" }, { 29, 0, 1, "2[ms]" },
        { 29, 0, 98, "487[ms]" }, { 29, 0, 99, "500[ms]" }, { 29, 4, 100, "---" },
    };

    for (const auto& c : cases)
    {
        setType (c.index, c.type);
        EXPECT_EQ (disp.getZRDispVal (c.index, c.raw), c.text)
            << "index " << c.index << " type " << c.type << " raw " << c.raw;
        // With a model the returned text is also stored, "---" included.
        EXPECT_EQ (disp.m_strDispVal, c.text);
    }
}

TEST_F (DispCenterWithModel, ReadsTypedTextOfEachScaleAndType)
{
    // On the plain scale 7 shows 2.3 and 8 shows 2.7, so 2.5 is a tie and gives 7, while 2.52
    // gives 8. The sign is dropped there ("-3" gives 9), but on the pitch scale it counts: "-d" is
    // 14 and "d" is 15. The mid-frequency switch must end at 4 for 4294967296, which is 2^32 and
    // would wrap to 0 in 32 bits. A long delay time takes small numbers as seconds, so "1.0" and
    // "1000" both give 51. Unknown text gives 0 for a key and 8 for an oscillator type.
    static const EditCase cases[] = {
        // 0.0-10.0 scale: windows, clean-up, gaps between windows (nearest step, lower on a tie).
        { 19, kNoType, "5.3", 16 }, { 19, kNoType, "5.0", 15 }, { 19, kNoType, "5", 15 },
        { 19, kNoType, "10", 30 }, { 19, kNoType, "12", 30 }, { 19, kNoType, "0", 0 },
        { 19, kNoType, "abc", 0 }, { 19, kNoType, "-3", 9 }, { 19, kNoType, "5.3 dB", 16 },
        { 19, kNoType, "\"5.3\"", 16 }, { 19, kNoType, "\"5.3", 16 }, { 19, kNoType, "0.01", 0 },
        { 19, kNoType, "2.45", 7 }, { 19, kNoType, "2.48", 7 }, { 19, kNoType, "2.5", 7 },
        { 19, kNoType, "2.52", 8 }, { 19, kNoType, "2.55", 8 }, { 19, kNoType, "0.15", 0 },
        { 19, kNoType, "1.15", 3 }, { 19, kNoType, "9.5", 28 }, { 19, kNoType, "9.85", 29 },
        { 19, kNoType, "9.99", 30 }, { 20, kNoType, "7.7", 23 },
        // Dynamics: 1.0-10.0 for the eight types, with its gaps and the range up to 0.85.
        { 18, 2, "1", 0 }, { 18, 2, "9.7", 26 }, { 18, 2, "10.0", 27 }, { 18, 2, "11", 27 },
        { 18, 2, "0.01", 0 }, { 18, 2, "0.5", 0 }, { 18, 2, "0.85", 0 }, { 18, 2, "1.15", 0 },
        { 18, 2, "1.5", 1 }, { 18, 2, "1.51", 2 }, { 18, 2, "9.85", 26 }, { 18, 2, "9.86", 27 },
        { 18, 0, "10", 27 }, { 18, 21, "10", 27 }, { 18, 1, "10", 30 }, { 18, 22, "10", 30 },
        // Modulation: "5" at both ends of every group, then the speed, tremolo, pitch and key rules.
        { 21, 0, "5", 25 }, { 21, 8, "5", 25 }, { 21, 9, "5", 13 }, { 21, 13, "5", 13 },
        { 21, 14, "5", 25 }, { 21, 15, "5", 25 }, { 21, 16, "5", 12 }, { 21, 18, "5", 12 },
        { 21, 33, "5", 12 }, { 21, 19, "5", 20 }, { 21, 21, "5", 20 }, { 21, 22, "5", 0 },
        { 21, 28, "5", 0 }, { 21, 29, "5", 15 }, { 21, 32, "5", 15 }, { 21, 34, "5", 15 },
        { 21, 41, "5", 15 }, { 21, 42, "5", 25 }, { 21, 255, "5", 25 },
        { 21, 0, "0.05", 0 }, { 21, 0, "9.4", 29 }, { 21, 0, "9.7", 30 }, { 21, 0, "10", 30 },
        { 21, 11, "9.9", 30 }, { 21, 11, "2.5", 5 }, { 21, 11, "0", 0 },
        { 21, 20, "-d", 14 }, { 21, 20, "-D", 14 }, { 21, 20, "D", 15 }, { 21, 20, "d", 15 },
        { 21, 20, "-5", 9 }, { 21, 20, "-30", 0 }, { 21, 20, "-24", 0 }, { 21, 20, "-20", 1 },
        { 21, 20, "-1", 13 }, { 21, 20, "7", 22 }, { 21, 20, "15", 27 }, { 21, 20, "16", 28 },
        { 21, 20, "22", 29 }, { 21, 20, "30", 29 }, { 21, 20, "1.5", 27 }, { 21, 20, "+3", 18 },
        { 21, 23, "c#", 1 }, { 21, 23, "G#", 8 }, { 21, 23, "B", 11 }, { 21, 23, "Db", 0 },
        { 21, 23, " C# ", 0 }, { 21, 23, "a#", 10 }, { 21, 23, "E9", 4 }, { 21, 23, "\"F#\"", 6 },
        { 21, 23, "F#'", 6 }, { 21, 23, "H", 0 },
        // Amp, first knob.
        { 24, 17, "3", 3 }, { 24, 17, "5", 4 }, { 24, 17, "9", 4 }, { 24, 17, "0", 0 },
        { 24, 17, "2.9", 2 }, { 24, 17, "-2", 2 }, { 24, 17, "99999999999", 4 },
        { 24, 17, "4294967296", 4 }, { 24, 15, "3", 3 }, { 24, 21, "3", 3 }, { 24, 14, "3", 9 },
        { 24, 22, "3", 9 }, { 24, 25, "3", 6 }, { 24, 25, "12", 27 },
        // Amp, second knob: oscillator type for amp 25.
        { 25, 25, "+1 SIN P", 14 }, { 25, 25, "-2 SAW", 0 }, { 25, 25, "saw", 3 },
        { 25, 25, "SIN2", 7 }, { 25, 25, "-1 sin p", 10 }, { 25, 25, "P", 8 }, { 25, 25, "xyz", 8 },
        { 25, 25, "SAW SIN", 3 }, { 25, 25, "1 SAW", 5 }, { 25, 25, "-SAW P", 11 },
        { 25, 25, "SAW P 1", 13 }, { 25, 25, "SIN P", 12 }, { 25, 25, "-SIN", 4 },
        { 25, 25, "1SIN", 6 }, { 25, 25, "---", 8 }, { 25, 24, "3", 9 },
        // Delay time.
        { 29, 7, "980", 50 }, { 29, 7, "1000", 51 }, { 29, 7, "1.0", 51 }, { 29, 7, "1.5", 76 },
        { 29, 7, "2", 99 }, { 29, 7, "1980", 99 }, { 29, 7, "0", 1 }, { 29, 7, "30", 2 },
        { 29, 7, "1.95[s]", 98 }, { 29, 7, "99999", 99 }, { 29, 7, "0[ms]", 1 },
        { 29, 0, "487", 98 }, { 29, 0, "495", 99 }, { 29, 4, "0[ms]", 1 }, { 29, 0, "2[ms]", 99 },
        { 29, 0, "2.00[s]", 99 }, { 29, 5, "40", 3 },
    };

    for (const auto& c : cases)
    {
        setType (c.index, c.type);
        EXPECT_EQ (disp.getZREditVal (c.index, c.text), c.raw)
            << "index " << c.index << " type " << c.type << " text '" << c.text << "'";
    }
}

// Every value a knob can take reads back from its own text, for every index and type; the
// key's texts read back once their blanks are trimmed. Exceptions: the mid-frequency switch
// takes the raw position, and a delay time of raw 0 (short types also raw 1) reads as seconds.
TEST_F (DispCenterWithModel, ShownTextsReadBackAsTheirOwnValue)
{
    juce::StringArray failures;
    for (int index = 18; index <= 29; ++index)
    {
        for (int type = 0; type <= 255; ++type)
        {
            // Position 2 shows "3" here, but typing "3" gives position 3, so a round trip cannot
            // match.
            if (index == 24 && type >= 15 && type <= 21)
                continue;
            setType (index, type);
            // Key texts carry blanks: " C# " as shown is read as 0, while "C#" gives 1.
            const bool key = index == 21 && type >= 22 && type <= 28;
            // Short delay types show position 1 as "2[ms]", which is read as two seconds and gives
            // 99, so they start at 2.
            const int first = index == 29 ? (type <= 4 ? 2 : 1) : 0;
            for (int raw = first; raw <= topValue (index, type); ++raw)
            {
                auto text = disp.getZRDispVal (index, raw);
                if (key)
                    text = text.trim();
                const int back = disp.getZREditVal (index, text);
                // Failures are collected and capped at 20, so a broken scale gives a short list of
                // index/type/raw instead of stopping at the first mismatch.
                if (back != raw && failures.size() < 20)
                    failures.add (juce::String (index) + "/" + juce::String (type) + "/" + juce::String (raw)
                                  + ": '" + text + "' -> " + juce::String (back));
            }
            // With a fixed scale the type changes nothing, so one pass is enough.
            if (typeIndexOf (index) < 0)
                break;
        }
    }
    EXPECT_TRUE (failures.isEmpty()) << failures.joinIntoString ("\n");
}

// Any raw byte shows a text without reading past a table; the knob range shows a real value,
// and the mid-frequency switch wraps round its five positions.
// Any typed text gives a value inside the knob's range.
TEST_F (DispCenterWithModel, AnyRawValueAndAnyTextStayInRange)
{
    // Covers lone quotes and signs, numbers too big for an int or a double, words a number parser
    // may accept, and non-ASCII characters. The 5 after \x94 is a separate literal because a hex
    // escape would otherwise take it in as another digit. 9.9999999999999999 rounds to 10.0 as a
    // double, right at the top of a scale.
    const juce::String texts[] = {
        "", " ", "\"", "''", "\"\"", "-", "--", "-.", ".", "..", "+-", "[]", "---", "***", "-d-",
        "1e400", "9999999999999999999999", "4294967296", "-2147483648", "nan", "inf", "-inf",
        "0x1F", juce::String::fromUTF8 ("\xc3\xa9\xe2\x80\x94" "5"), "5.3.1", "1,5", "  7  ",
        "\t3", "-0", "1e-5", "SAW SIN P -+12", "C#D#", "9.9999999999999999",
    };

    for (int index = 18; index <= 29; ++index)
    {
        for (int type = 0; type <= 255; ++type)
        {
            setType (index, type);
            const int top = topValue (index, type);
            const bool midFreq = index == 24 && type >= 15 && type <= 21;
            // Runs past both ends of a byte. The longest scale has 100 steps, so from 100 on "---"
            // is due for every index but the mid-frequency switch, which wraps.
            for (int raw = -2; raw <= 256; ++raw)
            {
                const auto text = disp.getZRDispVal (index, raw);
                ASSERT_TRUE (text.isNotEmpty());
                if (midFreq && raw >= 0)
                {
                    ASSERT_TRUE (text.getIntValue() >= 1 && text.getIntValue() <= 5 && text.length() == 1);
                }
                else if (raw < 0 || raw >= 100)
                {
                    ASSERT_EQ (text, "---") << index << "/" << type << "/" << raw;
                }
                else if (raw <= top)
                {
                    // Positions above the top and below 100 may show either mark, so for them only
                    // the check for non-empty text applies.
                    ASSERT_FALSE (text == "---" || text == "***") << index << "/" << type << "/" << raw;
                }
            }
            for (const auto& text : texts)
            {
                // Unlike reading without a model, where "-7" gave -7, the result must be a
                // position the knob can take.
                const int v = disp.getZREditVal (index, text);
                ASSERT_TRUE (v >= 0 && v <= top) << index << "/" << type << " '" << text << "' -> " << v;
            }
            if (typeIndexOf (index) < 0)
                break;
        }
    }
}
