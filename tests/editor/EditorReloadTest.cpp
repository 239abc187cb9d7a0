#include "EditorFixture.h"

#include "DataCenter.h"
#include "EditParamComponent.h"
#include "MidiReceiver.h"
#include "ZRKnob.h"

#include <atomic>

namespace
{
    std::string joined (std::initializer_list<std::string> lines)
    {
        std::string s;
        for (const auto& l : lines)
            s += (s.empty() ? "" : "\n") + l;
        return s;
    }

    std::string curProgDump (const SimulatedUnit::Program& p)
    {
        return "F0 7D 30 08 01 0F 40 " + DeviceLinkFixture::hexOf (p) + " F7";
    }
}

using EditorReload = EditorFixture;

TEST_F (EditorReload, SetsEveryControlFromTheEditBuffer)
{
    // Bytes 25 and 26 hold the indexes 26 (bass) and 25 (treble).
    load (program ({ { 11, 0x2A }, { 12, 2 }, { 13, 25 }, { 14, 22 }, { 15, 20 }, { 16, 3 }, { 17, 9 },
                     { 18, 27 }, { 19, 1 }, { 20, 2 }, { 21, 14 }, { 22, 4 }, { 23, 5 }, { 24, 26 },
                     { 25, 6 }, { 26, 3 }, { 27, 7 }, { 28, 8 }, { 29, 99 } }));
    auto& p = *m_panel;

    const struct { juce::ComboBox* combo; int id; } combos[] = {
        { p.m_ZRDynType, 3 }, { p.m_ZRAmpType, 26 }, { p.m_ZRCabType, 23 },
        { p.m_ZRModType, 21 }, { p.m_ZRDlyType, 4 }, { p.m_ZRRevType, 10 } };
    for (const auto& c : combos)
        EXPECT_EQ (c.id, c.combo->getSelectedId()) << c.combo->getName();

    const struct { juce::Button* button; bool on; } switches[] = {
        { p.m_ButtonDyn, false }, { p.m_ButtonAmp, true }, { p.m_ButtonCab, false },
        { p.m_ButtonMod, true }, { p.m_ButtonDelay, false }, { p.m_ButtonRev, true } };
    for (const auto& s : switches)
        EXPECT_EQ (s.on, s.button->getToggleState()) << s.button->getName();

    const struct { ZRKnob* knob; juce::TextEditor* field; int value; int maximum; const char* shown; } knobs[] = {
        { p.m_KnobDyn,     p.m_EditDyn,     27, 27, "10.0" },
        { p.m_KnobMiddle,  p.m_EditMiddle,  1,  31, "0.3" },
        { p.m_KnobGain,    p.m_EditGain,    26, 27, "9.7" },
        { p.m_KnobTreble,  p.m_EditTreble,  3,  15, " SAW " },
        { p.m_KnobBass,    p.m_EditBass,    6,  31, "2.0" },
        { p.m_KnobCab,     p.m_EditCab,     2,  31, "0.7" },
        { p.m_KnobMod,     p.m_EditMod,     14, 29, "-d" },
        { p.m_KnobFxLevel, p.m_EditFxLevel, 4,  31, "1.3" },
        { p.m_KnobTime,    p.m_EditTime,    99, 99, "500[ms]" },
        { p.m_KnobRev,     p.m_EditRev,     5,  31, "1.7" },
        { p.m_KnobNR,      p.m_EditNR,      8,  31, "2.7" },
        { p.m_KnobLevel,   p.m_EditLevel,   7,  31, "2.3" },
    };
    for (const auto& k : knobs)
    {
        SCOPED_TRACE (k.shown);
        EXPECT_EQ ((double) k.value, k.knob->getValue());
        EXPECT_EQ (k.maximum, k.knob->m_iMaxValue);
        EXPECT_EQ (k.shown, text (k.field));
    }
}

// JUCE would show an empty text for an id it does not have; the combo keeps its item instead.
TEST_F (EditorReload, TypeWithoutAnItemLeavesTheCombo)
{
    load (program ({ { 17, 9 }, { 14, 4 } }));
    load (program ({ { 17, 60 }, { 14, 255 } }));
    EXPECT_EQ (10, m_panel->m_ZRRevType->getSelectedId());
    EXPECT_EQ (juce::String ("SPRING2"), m_panel->m_ZRRevType->getText());
    EXPECT_EQ (5, m_panel->m_ZRCabType->getSelectedId());
    settle();
    EXPECT_EQ ("", takeLog());
    EXPECT_EQ (60, dc().getFxType (17));
}

// A change made on the unit comes back to it once; a repeated value sends nothing.
TEST_F (EditorReload, EchoOfAChangeFromTheUnit)
{
    load (program ({ { 11, 0x27 }, { 13, 0 }, { 24, 10 }, { 26, 20 } }));
    const struct { int index; int value; std::string echo; } cases[] = {
        { 24, 17, param (24, 17) },
        { 24, 17, "" },
        { 27, 3, param (27, 3) },
        // The synth type lowers the stored treble to 15: the knob follows and sends it.
        { 13, 25, param (25, 15) },
        { 13, 25, "" },
        // Two blocks switched on: one message for each changed switch, each with its pause.
        { 11, 0x3F, joined ({ param (11, 0x3F), "pause 100 ms", param (11, 0x3F), "pause 100 ms" }) },
        { 11, 0x3F, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        m_pUnit->turnKnob (c.index, c.value);
        settleUnit();
        EXPECT_EQ (c.echo, takeLog());
    }
    EXPECT_EQ (17.0, m_panel->m_KnobGain->getValue());
    EXPECT_EQ ("6.7", text (m_panel->m_EditGain));
    EXPECT_EQ (26, m_panel->m_ZRAmpType->getSelectedId());
    EXPECT_EQ (15, dc().getFxValue (25));
    EXPECT_EQ (15, m_pUnit->getEditBuffer()[26]);
}

// A whole program: the changed switches during the reload, then the changed knobs in the reload's order.
TEST_F (EditorReload, WholeProgramSendsEachChangedControlOnce)
{
    load (program ({ { 11, 0x05 }, { 13, 0 }, { 18, 2 }, { 20, 5 }, { 24, 10 }, { 27, 30 }, { 29, 40 } }));
    const auto b = program ({ { 11, 0x0C }, { 13, 15 }, { 18, 9 }, { 20, 6 }, { 24, 20 }, { 27, 50 }, { 29, 41 } });
    deliver (curProgDump (b));
    settle();
    EXPECT_EQ (joined ({ param (11, 0x0C), "pause 100 ms", param (11, 0x0C), "pause 100 ms",
                         param (18, 9), param (24, 4), param (20, 6), param (29, 41) }),
               takeLog());

    // Above its maximum the gain was limited and stored so; the level knob already stood at its
    // limit, so the edit buffer keeps 50 and the field shows the knob's value.
    EXPECT_EQ (4, dc().getFxValue (24));
    EXPECT_EQ ("5", text (m_panel->m_EditGain));
    EXPECT_EQ (50, dc().getFxValue (27));
    EXPECT_EQ (30.0, m_panel->m_KnobLevel->getValue());
    EXPECT_EQ ("10.0", text (m_panel->m_EditLevel));
    EXPECT_EQ (16, m_panel->m_ZRAmpType->getSelectedId());

    // The same program again sends nothing.
    deliver (curProgDump (b));
    settle();
    EXPECT_EQ ("", takeLog());
}

// Values past the texts of their parameter show the text of the value the knob takes for them.
TEST_F (EditorReload, StoredValuesPastTheTextsShowTheKnobsValue)
{
    const struct { int byte; int value; int ampType; int modType; int index; juce::TextEditor* EditParamComponent::* field; const char* shown; } cases[] = {
        { 28, 99, 0,  0,  28, &EditParamComponent::m_EditNR,     "10.0" },
        { 26, 40, 25, 0,  25, &EditParamComponent::m_EditTreble, "+2 SIN P" },
        { 21, 20, 0,  23, 21, &EditParamComponent::m_EditMod,    " B " },
        { 24, 77, 17, 0,  24, &EditParamComponent::m_EditGain,   "3" },    // every value has a switch position
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shown);
        // The knob stands at its limit first, so the reload leaves it and the stored value alone.
        load (program ({ { 13, c.ampType }, { 15, c.modType }, { 26, 15 }, { 21, 11 }, { 24, 4 }, { 28, 30 } }));
        load (program ({ { 13, c.ampType }, { 15, c.modType }, { 26, 15 }, { 21, 11 }, { 24, 4 }, { 28, 30 }, { c.byte, c.value } }));
        EXPECT_EQ (c.shown, text (m_panel.get()->*c.field));
        EXPECT_EQ (c.value, dc().getFxValue (c.index));
    }
}

// The unit changes a parameter twice in quick succession: the second change is handled after the
// first reload but before anything that reload left for later. The edit buffer ends with the
// second value and the unit never gets the first back after it.
TEST_F (EditorReload, StaleReportNeverUndoesANewerChangeFromTheUnit)
{
    const struct { int index; int first; int second; std::string sent; } cases[] = {
        { 24, 10, 12, joined ({ param (24, 10), param (24, 12) }) },
        { 13, 3, 7, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        load (program ({ { 11, 0x3F }, { 13, 0 }, { 24, 5 } }));

        // Unit messages reach the device link in this order: first, then (handled) the first
        // notification is queued, then second, queued behind that notification.
        auto unitSends = [this] (int index, int value)
        {
            m_pUnit->turnKnob (index, value);
            ASSERT_TRUE (m_pUnit->waitUntilIdle (10000));
            ASSERT_TRUE (m_backend.waitUntilDelivered (10000));
        };
        auto secondSent = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([&, secondSent]
        {
            unitSends (c.index, c.first);
            juce::MessageManager::callAsync ([&, secondSent]
            {
                unitSends (c.index, c.second);
                *secondSent = true;
            });
        });
        ASSERT_TRUE (pumpUntil ([secondSent] { return secondSent->load(); }));
        settle();

        const int stored = c.index == 13 ? dc().getFxType (13) : dc().getFxValue (c.index);
        EXPECT_EQ (c.second, stored);
        EXPECT_EQ (c.sent, takeLog());
        EXPECT_EQ (c.second, m_pUnit->getEditBuffer()[(size_t) c.index]);
    }
}
