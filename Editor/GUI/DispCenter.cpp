/*
 * Translates raw parameter values into the texts of the value fields and typed text back into raw
 * values. Both directions first switch on the parameter index, then on the effect type that the
 * data model holds for the block, and end in a text table, a search through numeric steps or a
 * small calculation. Showing and parsing share the type tests, so a changed type range affects
 * both. Parsers strip unwanted characters and clamp the number to the scale, so odd input still
 * yields a raw value.
 */
#include "DispCenter.h"

#include "DataCenter.h"
#include "DispCenterTables.h"
#include "HostAccess.h"

#include <cmath>

namespace
{
    // The characters each kind of parser removes before it reads the text.
    struct CharSets
    {
        const char* upper;
        const char* lower;
        const char* symbols;
    };

    // The minus sign and the comma are among the symbols, so "-3.5" reads as 3.5 and "1,5" as 15;
    // the point stays.
    constexpr CharSets kNumberChars { "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                                      "<!#$%&'()=~|-^?_+,/>" };
    // D and the minus sign are kept for makePitchValueFromStr(), which tells "-D" from "D"; plus
    // sign and point go.
    constexpr CharSets kPitchChars { "ABCEFGHIJKLMNOPQRSTUVWXYZ", "abcefghijklmnopqrstuvwxyz",
                                     "<!#$%&'()=~|^?_+.,/>" };
    // Leaves A to G and the sharp sign; digits go, so "C#4" is read as C#.
    constexpr CharSets kNoteChars { "0123456789HIJKLMNOPQRSTUVWXYZ", "hijklmnopqrstuvwxyz",
                                    "<!$%&'()=~|^?_.-+,/>" };
    // Of the letters and digits, only those of SAW, SIN and P and 1 and 2 stay; both signs stay
    // too.
    constexpr CharSets kOscChars { "03456789BCDEFGHJKLMOQRTUVXYZ", "bcdefghjklmoqrtuvxyz",
                                   "<!#$%&'()=~|^?_,./>" };

    // The numbers the speed, tremolo and pitch texts show, in raw-value order.
    constexpr double dValTHD_Cho[31] = {
        0.10, 0.12, 0.14, 0.16, 0.18, 0.20, 0.26, 0.32, 0.38, 0.44, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0,
        1.2, 1.4, 1.6, 1.8, 2.0, 2.6, 3.2, 3.8, 4.4, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0
    };
    constexpr double dValTHD_Trem[31] = {
        1.0, 1.3, 1.6, 1.9, 2.2, 2.5, 2.8, 3.1, 3.4, 3.7, 4.0, 4.3, 4.6, 4.9, 5.2, 5.5,
        5.8, 6.1, 6.4, 6.7, 7.0, 7.3, 7.6, 7.9, 8.2, 8.5, 8.8, 9.1, 9.4, 9.7, 10.0
    };
    // Two zeros meet here, the last of this row and the first of the next: raw 14 is minus zero
    // and raw 15 plus zero, 30 values in all.
    constexpr double dValTHD_PitchM[15] = { -24, -17, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0 };
    constexpr double dValTHD_PitchP[15] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 19, 24 };

    template <size_t N>
    juce::String rowOf (const juce::String (&table)[N], int value)
    {
        if (value < 0 || value >= (int) N)
            return "---";
        return table[value];
    }

    // The dynamics types whose value runs on the 1.0-10.0 scale.
    bool isDynType110 (unsigned char type)
    {
        switch (type)
        {
            case 0: case 2: case 7: case 9: case 17: case 19: case 20: case 21: return true;
            default: return false;
        }
    }

    enum class ModScale { speed, tremolo, scale110, pitch, key, scale010 };

    ModScale modScaleOf (unsigned char type)
    {
        // The tests run in order and lean on each other: 14 and 15 are gone before the tremolo
        // test, which therefore means 9-13, and the 1.0-10.0 test means 16-18 plus 33. What falls
        // through is 29-32 and 34-41.
        if (type <= 8 || type == 14 || type == 15 || type >= 42) return ModScale::speed;
        if (type <= 13) return ModScale::tremolo;
        if (type <= 18 || type == 33) return ModScale::scale110;
        if (type <= 21) return ModScale::pitch;
        if (type <= 28) return ModScale::key;
        return ModScale::scale010;
    }

    bool isMidFreqAmp (unsigned char type) { return type >= 15 && type <= 21; }

    constexpr unsigned char kOscAmpType = 25;

    bool isQuote (juce::juce_wchar c) { return c == '"' || c == '\''; }

    // Removes every character of the three sets, then one leading and one trailing quotation mark.
    juce::String cleanUp (const juce::String& text, const CharSets& sets)
    {
        auto s = text.removeCharacters (sets.upper).removeCharacters (sets.lower).removeCharacters (sets.symbols);
        // Indexing an empty String yields 0, so this needs no length test.
        if (isQuote (s[0]))
            s = s.substring (1);
        if (s.isNotEmpty() && isQuote (s.getLastCharacter()))
            s = s.dropLastCharacters (1);
        return s;
    }

    double readNumber (const juce::String& text)
    {
        return cleanUp (text, kNumberChars).getDoubleValue();
    }

    // The step nearest to x; on a tie the lower one.
    int nearestStep (const double* steps, int numSteps, double x)
    {
        int best = 0;
        // The small margin keeps rounding noise from moving a tie to the higher step.
        for (int i = 1; i < numSteps; ++i)
            if (std::abs (x - steps[i]) < std::abs (x - steps[best]) - 1.0e-9)
                best = i;
        return best;
    }

    // The step whose window of 0.15 on either side holds x; a number between windows gets the nearest step.
    int windowSearch (const double* steps, int numSteps, double x)
    {
        // Typed 4.9 falls in the window of 5.0, from 4.85 to 5.15. Typed 0.5 lies between those of
        // 0.3 and 0.7 and goes to the tie rule, which gives 0.3.
        for (int i = 0; i < numSteps; ++i)
            if (steps[i] - 0.15 < x && x < steps[i] + 0.15)
                return i;
        return nearestStep (steps, numSteps, x);
    }

    // The first step below whose midpoint with the next step x lies; the last step otherwise.
    int midpointSearch (const double* steps, int numSteps, double x)
    {
        // Suits uneven steps: between 2.0 and 2.6 the border is 2.3, so 2.2 gives 2.0 and 2.4
        // gives 2.6. A number exactly on the border goes up.
        for (int i = 0; i < numSteps - 1; ++i)
            if (x < steps[i] + (steps[i + 1] - steps[i]) * 0.5)
                return i;
        return numSteps - 1;
    }
}

DispCenter::DispCenter()
    : m_strDispVal (" ")
{
}

DispCenter::~DispCenter() = default;

juce::String DispCenter::getZRDispVal (int index, int value)
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr)
        return "---";

    // A second index supplies the type: 12 for 18, 15 for 21, 13 for both 24 and 25, 16 for 29.
    // Other indexes have one fixed scale.
    switch (index)
    {
        case 18: m_strDispVal = getDisp_DynValue ((unsigned char) dc->getFxType (12), value); break;
        case 21: m_strDispVal = getDisp_ModValue ((unsigned char) dc->getFxType (15), value); break;
        case 24: m_strDispVal = getDisp_GainMFQ ((unsigned char) dc->getFxType (13), value); break;
        case 25: m_strDispVal = getDisp_Treble ((unsigned char) dc->getFxType (13), value); break;
        case 29: m_strDispVal = getDisp_DlyTime ((unsigned char) dc->getFxType (16), value); break;
        default: m_strDispVal = rowOf (sDispFxVal_010, value); break;
    }
    return m_strDispVal;
}

juce::String DispCenter::getDisp_DynValue (unsigned char type, int value)
{
    return isDynType110 (type) ? rowOf (sDispFxVal_110, value) : rowOf (sDispFxVal_010, value);
}

juce::String DispCenter::getDisp_ModValue (unsigned char type, int value)
{
    switch (modScaleOf (type))
    {
        case ModScale::speed:    return rowOf (sDispFxVal_Cho, value);
        case ModScale::tremolo:  return rowOf (sDispFxVal_Trem, value);
        case ModScale::scale110: return rowOf (sDispFxVal_110, value);
        case ModScale::pitch:    return rowOf (sDispFxVal_Pitch, value);
        case ModScale::key:      return rowOf (sDispFxVal_SmPitch, value);
        case ModScale::scale010: break;
    }
    return rowOf (sDispFxVal_010, value);
}

juce::String DispCenter::getDisp_GainMFQ (unsigned char type, int value)
{
    if (type == kOscAmpType)
        return rowOf (sDispFxVal_110, value);
    // Shows the five positions as 1-5; a larger raw value wraps, so 7 gives 7 % 5 + 1 = 3.
    if (isMidFreqAmp (type))
        return value < 0 ? juce::String ("---") : juce::String (value % 5 + 1);
    return rowOf (sDispFxVal_010, value);
}

juce::String DispCenter::getDisp_Treble (unsigned char type, int value)
{
    return type == kOscAmpType ? rowOf (sDispFxVal_OSCType, value) : rowOf (sDispFxVal_010, value);
}

juce::String DispCenter::getDisp_DlyTime (unsigned char type, int value)
{
    if (value < 0 || value >= (int) juce::numElementsInArray (DTtable))
        return "---";

    int ms = DTtable[value];
    // Types 0-4 run at a quarter of the table's time: an entry of 1000 is shown as 250[ms].
    if (type <= 4)
        ms >>= 2;

    if (ms >= 2000)
        return "2.00[s]";
    // Hundredths are cut, not rounded: 1239 ms gives 239 / 10 = 23 and "1.23[s]".
    if (ms >= 1000)
        return "1." + juce::String::formatted ("%02d", (ms - 1000) / 10) + "[s]";
    return juce::String::formatted ("%d[ms]", ms);
}

int DispCenter::getZREditVal (int index, juce::String text)
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr)
        return text.getIntValue();

    switch (index)
    {
        case 18: return makeDynValueFromStr ((unsigned char) dc->getFxType (12), text);
        case 21: return makeModValueFromStr ((unsigned char) dc->getFxType (15), text);
        case 24: return makeGainMFQFromStr ((unsigned char) dc->getFxType (13), text);
        case 25: return makeTrebleFromStr ((unsigned char) dc->getFxType (13), text);
        case 29: return makeDlyTimeFromStr ((unsigned char) dc->getFxType (16), text);
        default: return make010ValueFromStr (text);
    }
}

int DispCenter::make010ValueFromStr (juce::String text)
{
    static constexpr double dValTHD[31] = {
        0.0, 0.3, 0.7, 1.0, 1.3, 1.7, 2.0, 2.3, 2.7, 3.0, 3.3, 3.7, 4.0, 4.3, 4.7, 5.0,
        5.3, 5.7, 6.0, 6.3, 6.7, 7.0, 7.3, 7.7, 8.0, 8.3, 8.7, 9.0, 9.3, 9.7, 10.0
    };
    const double x = readNumber (text);
    // Also the result for text without a number, which reads as 0.
    if (x <= 0.0) return 0;
    if (x >= 10.0) return 30;
    return windowSearch (dValTHD, 31, x);
}

int DispCenter::make110ValueFromStr (juce::String text)
{
    static constexpr double dValTHD[28] = {
        1.0, 1.3, 1.7, 2.0, 2.3, 2.7, 3.0, 3.3, 3.7, 4.0, 4.3, 4.7, 5.0, 5.3,
        5.7, 6.0, 6.3, 6.7, 7.0, 7.3, 7.7, 8.0, 8.3, 8.7, 9.0, 9.3, 9.7, 10.0
    };
    const double x = readNumber (text);
    if (x <= 0.0) return 0;
    if (x >= 10.0) return 27;
    // 0.5 lies below the first window and still gets row 0, as the nearest step.
    return windowSearch (dValTHD, 28, x);
}

int DispCenter::makeChoValueFromStr (juce::String text)
{
    const double x = readNumber (text);
    if (x <= 0.0) return 0;
    if (x >= 10.0) return 30;
    return midpointSearch (dValTHD_Cho, 31, x);
}

int DispCenter::makeTremValueFromStr (juce::String text)
{
    const double x = readNumber (text);
    if (x <= 0.0) return 0;
    if (x >= 10.0) return 30;
    return midpointSearch (dValTHD_Trem, 31, x);
}

int DispCenter::makePitchValueFromStr (juce::String text)
{
    const auto s = cleanUp (text, kPitchChars);
    if (s == "-d" || s == "-D") return 14;
    if (s == "d" || s == "D") return 15;

    const double x = s.getDoubleValue();
    // The sign picks the table before the number counts, so "-0" gives 14 and "0" gives 15. "-12"
    // gives 2; "7" gives 15 + 7 = 22.
    if (s.containsChar ('-'))
        return x <= -24.0 ? 0 : midpointSearch (dValTHD_PitchM, 15, x);
    return x >= 24.0 ? 29 : 15 + midpointSearch (dValTHD_PitchP, 15, x);
}

int DispCenter::makeNoteValueFromStr (juce::String text)
{
    static const char* const notes[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    const auto s = cleanUp (text, kNoteChars).toUpperCase();
    for (int i = 0; i < (int) juce::numElementsInArray (notes); ++i)
        if (s == notes[i])
            return i;
    // Text that names no note counts as C.
    return 0;
}

int DispCenter::makeDynValueFromStr (unsigned char type, juce::String text)
{
    return isDynType110 (type) ? make110ValueFromStr (text) : make010ValueFromStr (text);
}

int DispCenter::makeModValueFromStr (unsigned char type, juce::String text)
{
    switch (modScaleOf (type))
    {
        case ModScale::speed:    return makeChoValueFromStr (text);
        case ModScale::tremolo:  return makeTremValueFromStr (text);
        case ModScale::scale110: return make110ValueFromStr (text);
        case ModScale::pitch:    return makePitchValueFromStr (text);
        case ModScale::key:      return makeNoteValueFromStr (text);
        case ModScale::scale010: break;
    }
    return make010ValueFromStr (text);
}

int DispCenter::makeGainMFQFromStr (unsigned char type, juce::String text)
{
    if (type == kOscAmpType)
        return make110ValueFromStr (text);
    if (! isMidFreqAmp (type))
        return make010ValueFromStr (text);

    // The typed number is the raw switch position 0-4; read as a double so that a long
    // run of digits cannot wrap around.
    const double n = readNumber (text);
    if (n >= 4.0) return 4;
    if (n <= 0.0) return 0;
    // The fraction is dropped, so 2.9 gives 2.
    return (int) n;
}

int DispCenter::makeTrebleFromStr (unsigned char type, juce::String text)
{
    if (type != kOscAmpType)
        return make010ValueFromStr (text);

    const auto s = cleanUp (text, kOscChars).toUpperCase();
    const bool saw = s.contains ("SAW");
    const bool sin = ! saw && s.contains ("SIN");
    // With neither wave named the result is 8, whatever else was typed.
    if (! saw && ! sin)
        return 8;

    const bool minus = s.contains ("-");
    const bool one = s.contains ("1");
    const bool two = s.contains ("2");
    // A P anywhere moves the result up by eight: "SAW-1" gives 1 and "SAW-1P" gives 9.
    const int base = s.contains ("P") ? 8 : 0;

    if (saw)
        return base + (minus ? (two ? 0 : one ? 1 : 3) : (one ? 5 : 3));
    // SIN takes other slots: -1 gives 2, no digit 4, +1 gives 6 and +2 gives 7.
    return base + (minus ? (one ? 2 : 4) : (two ? 7 : one ? 6 : 4));
}

int DispCenter::makeDlyTimeFromStr (unsigned char type, juce::String text)
{
    double x = readNumber (text);
    // Letters are already gone, so the size of the number decides its unit: up to 2 it means
    // seconds, and "1.50[s]" becomes 1500.
    if (x >= 0.0 && x <= 2.0)
        x *= 1000.0;

    // The step of 5 is a quarter of 20, matching the shift in getDisp_DlyTime(). With step 20, 500
    // gives 520 / 20 = 26, and 0 gives 1.
    const double step = type <= 4 ? 5.0 : 20.0;
    const double r = (x + step) / step;
    // Capped while still a double, since converting one too large for an int is undefined.
    if (r >= 100.0)
        return 99;
    return (int) r;
}
