/*
 * Drives the editor panel's switches, knobs, type boxes and value fields, and checks the messages
 * sent, the edit buffer and what the panel shows. A test loads a program with chosen bytes, makes
 * a change, calls settle() so that posted callbacks have run, then compares the log. takeLog()
 * also empties the log, so a second call covers just what came after the first. Type box ids are
 * one above the type numbers: id 26 selects type 25.
 */
#include "EditorFixture.h"

#include "DataCenter.h"
#include "EditParamComponent.h"
#include "MidiReceiver.h"
#include "ZRKnob.h"

namespace
{
    std::string pause100() { return "pause 100 ms"; }

    // The newline goes in front of a line once there is text, so nothing trails after the last
    // one. An empty first line would lose its separator.
    std::string joined (std::initializer_list<std::string> lines)
    {
        std::string s;
        for (const auto& l : lines)
            s += (s.empty() ? "" : "\n") + l;
        return s;
    }

    // A click on a switch as the user makes it, delivered by the message loop.
    void click (juce::Button* b)
    {
        // The click is posted, not run here, so its effect can be checked only after settle().
        b->triggerClick();
    }

    // A key in a focused value field.
    void press (juce::TextEditor* field, int keyCode)
    {
        // Called directly, so the field needs no real keyboard focus.
        field->keyPressed (juce::KeyPress (keyCode));
    }

    void type (juce::TextEditor* field, const juce::String& text)
    {
        // With false no change message goes out: the text has no effect until Return is pressed or
        // the field is left.
        field->setText (text, false);
    }
}

using EditorSwitch = EditorFixture;

TEST_F (EditorSwitch, ClickSendsTheWholeByteThenPauses)
{
    // Each row flips one bit of byte 11 and keeps the others: delay is 0x10 (0x07 to 0x17), dyn
    // 0x01 (0x3F to 0x3E), rev 0x20, amp 0x02. The message carries the whole byte, so a lost
    // neighbour bit would show.
    const struct { juce::TextButton* EditParamComponent::* button; int before; int after; } cases[] = {
        { &EditParamComponent::m_ButtonDelay, 0x07, 0x17 },
        { &EditParamComponent::m_ButtonDyn,   0x3F, 0x3E },
        { &EditParamComponent::m_ButtonRev,   0x00, 0x20 },
        { &EditParamComponent::m_ButtonAmp,   0x3D, 0x3F },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.before);
        load (program ({ { 11, c.before } }));
        click (m_panel.get()->*c.button);
        settle();
        EXPECT_EQ (joined ({ param (11, c.after), pause100() }), takeLog());
        EXPECT_EQ (c.after, dc().getEditBuf()[11]);
        // The unit takes the message in its own time, so its buffer is read only after this wait.
        settleUnit();
        EXPECT_EQ (c.after, m_pUnit->getEditBuffer()[11]);
    }
}

using EditorKnob = EditorFixture;

// The framework's drag sets the value past the maximum: nothing above it is shown, stored or sent.
TEST_F (EditorKnob, DragPastTheMidFrequencyLimitStaysAtFour)
{
    // Type 15 in byte 13 gives the gain knob a maximum of 4; the asserts make sure of that start
    // before the drags.
    load (program ({ { 13, 15 }, { 24, 2 } }));
    ASSERT_EQ (4, m_panel->m_KnobGain->m_iMaxValue);
    ASSERT_EQ (2.0, m_panel->m_KnobGain->getValue());

    for (double dragged : { 3.0, 5.0, 9.0, 30.0 })
    {
        // The qualified call goes past ZRKnob's own setValue to the framework's, the way a drag
        // does.
        m_panel->m_KnobGain->juce::Slider::setValue (dragged, juce::sendNotificationSync);
        settle();
        EXPECT_EQ (juce::jmin (dragged, 4.0), m_panel->m_KnobGain->getValue());
    }
    const auto sent = juce::StringArray::fromLines (takeLog());
    ASSERT_FALSE (sent.isEmpty());
    EXPECT_EQ (juce::String (param (24, 3)), sent[0]);
    // 3 is within range and goes out first; 5, 9 and 30 are each cut to 4. How many times 4 is
    // repeated is left open, but no other value may follow.
    for (int i = 1; i < sent.size(); ++i)
        EXPECT_EQ (juce::String (param (24, 4)), sent[i]) << i;
    // The field counts from one here, so the stored 4 reads "5".
    EXPECT_EQ ("5", text (m_panel->m_EditGain));
    EXPECT_EQ (4, dc().getFxValue (24));
    EXPECT_EQ (30, ZRKnob::frameFor ((int) m_panel->m_KnobGain->getValue(), m_panel->m_KnobGain->m_iMaxValue));
}

TEST_F (EditorKnob, TurnShowsStoresAndSendsWithoutPause)
{
    load (program ({ { 16, 7 }, { 29, 10 } }));
    // For level, treble and bass the text is a third of the value: 15 shows "5.0", 30 "10.0" and 1
    // "0.3". Time depends on the delay type too, hence type 7 in byte 16.
    const struct { ZRKnob* EditParamComponent::* knob; juce::TextEditor* EditParamComponent::* field; int index; int value; const char* shown; } cases[] = {
        { &EditParamComponent::m_KnobTime,   &EditParamComponent::m_EditTime,   29, 52, "1.02[s]" },
        { &EditParamComponent::m_KnobLevel,  &EditParamComponent::m_EditLevel,  27, 15, "5.0" },
        { &EditParamComponent::m_KnobTreble, &EditParamComponent::m_EditTreble, 25, 30, "10.0" },
        { &EditParamComponent::m_KnobBass,   &EditParamComponent::m_EditBass,   26, 1,  "0.3" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        auto* knob = m_panel.get()->*c.knob;
        knob->setValue (c.value, true, false);
        settle();
        EXPECT_EQ (param (c.index, c.value), takeLog());
        EXPECT_EQ (c.shown, text (m_panel.get()->*c.field));
        EXPECT_EQ (c.value, dc().getFxValue (c.index));
        // The value it already holds sends nothing.
        knob->setValue (c.value, true, false);
        settle();
        EXPECT_EQ ("", takeLog());
    }
    settleUnit();
    EXPECT_EQ (52, m_pUnit->getEditBuffer()[29]);
    EXPECT_EQ (30, m_pUnit->getEditBuffer()[26]);   // index 25 lives in byte 26
}

using EditorType = EditorFixture;

TEST_F (EditorType, SynthAmpSetsMaximaShowsClampedValuesAndSendsTheType)
{
    // 0x02 in byte 11 has the amp block already on, so no switch message comes before the type.
    // Byte 26 holds the treble value, index 25.
    load (program ({ { 11, 0x02 }, { 13, 0 }, { 24, 30 }, { 26, 20 } }));
    m_panel->m_ZRAmpType->setSelectedId (26, juce::sendNotificationAsync);
    settle();
    EXPECT_EQ (param (13, 25), takeLog());
    // Spelled out to check the param() helper itself: 0D is index 13, 01 marks a type and 19 is
    // 25.
    EXPECT_EQ ("F0 7D 30 08 01 0F 41 01 0D 01 19 F7", param (13, 25));
    EXPECT_EQ (27, m_panel->m_KnobGain->m_iMaxValue);
    EXPECT_EQ (15, m_panel->m_KnobTreble->m_iMaxValue);
    // Gain 30 is cut to 27 and treble 20 to 15 in the edit buffer, yet the log above holds the
    // type message alone.
    EXPECT_EQ (27, dc().getFxValue (24));
    EXPECT_EQ (15, dc().getFxValue (25));
    EXPECT_EQ ("10.0", text (m_panel->m_EditGain));
    EXPECT_EQ ("+2 SIN P", text (m_panel->m_EditTreble));
    // The knobs keep their values until next set, drawn at their last frame.
    EXPECT_EQ (30.0, m_panel->m_KnobGain->getValue());
    EXPECT_EQ (20.0, m_panel->m_KnobTreble->getValue());
    EXPECT_EQ (25, dc().getFxType (13));
    EXPECT_EQ (EditParamComponent::CaptionSet::synth, EditParamComponent::captionSetFor (dc().getFxType (13)));
}

TEST_F (EditorType, SwitchedOffBlockIsSwitchedOnFirst)
{
    load (program ({ { 11, 0x00 }, { 15, 0 }, { 21, 30 } }));
    auto* combo = m_panel->m_ZRModType;
    // The last item is type 45, so its id is 46.
    const int random4 = combo->getItemId (combo->getNumItems() - 1);
    ASSERT_EQ (juce::String ("RANDOM4"), combo->getItemText (combo->indexOfItemId (random4)));
    combo->setSelectedId (random4, juce::sendNotificationAsync);
    settle();
    // The switch byte must go first, with its pause, before the type of a block that was off.
    EXPECT_EQ (joined ({ param (11, 0x08), pause100(), param (15, 45) }), takeLog());
    EXPECT_EQ (0x08, dc().getEditBuf()[11]);
    EXPECT_TRUE (m_panel->m_ButtonMod->getToggleState());
    EXPECT_EQ (45, dc().getFxType (15));

    // A block already on: the type alone; the modulation knob's limit and text follow the type.
    const struct { int type; int maximum; int stored; const char* shown; } cases[] = {
        { 22, 11, 11, " B " }, { 19, 29, 11, "-3" }, { 16, 27, 11, "4.7" }, { 33, 27, 11, "4.7" }, { 45, 30, 11, "0.6" },
    };
    // The order of the rows matters: type 22 brings the stored value down to 11, and the higher
    // maxima after it do not raise it again. Only the text changes, since the same 11 reads
    // differently under each type.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        combo->setSelectedId (c.type + 1, juce::sendNotificationAsync);
        settle();
        EXPECT_EQ (param (15, c.type), takeLog());
        EXPECT_EQ (c.maximum, m_panel->m_KnobMod->m_iMaxValue);
        EXPECT_EQ (c.stored, dc().getFxValue (21));
        EXPECT_EQ (c.shown, text (m_panel->m_EditMod));
    }
}

TEST_F (EditorType, TheStoredTypeSendsNothingAndChangesNothing)
{
    load (program ({ { 11, 0x00 } }));
    const auto before = editBufHex();
    // The callback is called directly with the selection unchanged. The blocks are off, so a
    // handler that did not compare with the stored type would switch them on and send.
    for (auto* combo : { m_panel->m_ZRDynType, m_panel->m_ZRAmpType, m_panel->m_ZRCabType,
                         m_panel->m_ZRModType, m_panel->m_ZRDlyType, m_panel->m_ZRRevType })
        m_panel->comboBoxChanged (combo);
    settle();
    EXPECT_EQ ("", takeLog());
    EXPECT_EQ (before, editBufHex());
    EXPECT_FALSE (m_panel->m_ButtonAmp->getToggleState());
}

TEST_F (EditorType, DelayTypeRefreshesTheTimeText)
{
    load (program ({ { 11, 0x10 }, { 16, 7 }, { 29, 98 } }));
    // The value stays at 98 throughout; type 0 shows about a quarter of the time that type 7 does,
    // 487 ms against 1.95 s.
    EXPECT_EQ ("1.95[s]", text (m_panel->m_EditTime));
    m_panel->m_ZRDlyType->setSelectedId (1, juce::sendNotificationAsync);
    settle();
    EXPECT_EQ (param (16, 0), takeLog());
    EXPECT_EQ ("487[ms]", text (m_panel->m_EditTime));
    EXPECT_EQ (99, m_panel->m_KnobTime->m_iMaxValue);
}

using EditorField = EditorFixture;

TEST_F (EditorField, TypedTimeSetsTheKnobAndShowsTheStoredText)
{
    load (program ({ { 16, 7 }, { 29, 10 } }));
    auto* field = m_panel->m_EditTime;
    type (field, "980");
    press (field, juce::KeyPress::returnKey);
    settle();
    EXPECT_EQ (param (29, 50), takeLog());
    EXPECT_EQ (50.0, m_panel->m_KnobTime->getValue());
    EXPECT_EQ (50, dc().getFxValue (29));
    EXPECT_EQ ("980[ms]", text (field));
    EXPECT_EQ ((int) EditParamComponent::getEditorID (*field), m_panel->m_iLastEditorID);

    // A text for the value the knob holds: kept, nothing sent, until the field is left.
    type (field, "990");
    // 990 also resolves to value 50, so the knob does not move and nothing rewrites the text.
    press (field, juce::KeyPress::returnKey);
    settle();
    EXPECT_EQ ("", takeLog());
    EXPECT_EQ ("990", text (field));
    m_panel->textEditorFocusLost (*field);
    settle();
    EXPECT_EQ ("980[ms]", text (field));
    EXPECT_EQ ("", takeLog());
    EXPECT_EQ (50, dc().getFxValue (29));
}

TEST_F (EditorField, TypedValueIsLimitedByTheKnob)
{
    load (program ({ { 13, 15 }, { 24, 1 } }));
    // The field counts from one, so "9" lies beyond the maximum of 4; the limited value is what
    // gets sent.
    type (m_panel->m_EditGain, "9");
    m_panel->textEditorReturnKeyPressed (*m_panel->m_EditGain);
    settle();
    EXPECT_EQ (param (24, 4), takeLog());
    EXPECT_EQ ("5", text (m_panel->m_EditGain));
}

TEST_F (EditorField, EscapeAndLeavingChangeNothingStored)
{
    load (program ({ { 27, 12 } }));
    auto* field = m_panel->m_EditLevel;
    type (field, "7.0");
    // Escape leaves the typed text standing; it is leaving the field that brings back "4.0", the
    // text for the stored 12.
    press (field, juce::KeyPress::escapeKey);
    settle();
    EXPECT_EQ ("7.0", text (field));
    EXPECT_EQ (12.0, m_panel->m_KnobLevel->getValue());
    EXPECT_EQ (12, dc().getFxValue (27));

    m_panel->textEditorFocusLost (*field);
    settle();
    EXPECT_EQ ("4.0", text (field));
    EXPECT_EQ (12, dc().getFxValue (27));
    EXPECT_EQ ("", takeLog());
}

// Left above a maximum that a type lowered, a field shows the value the knob is drawn at.
TEST_F (EditorField, LeftAboveALoweredMaximumShowsTheMaximum)
{
    load (program ({ { 11, 0x02 }, { 13, 0 }, { 24, 20 } }));
    // Id 16 is type 15, which lowers the maximum to 4: the stored value follows, while the knob
    // still holds 20.
    m_panel->m_ZRAmpType->setSelectedId (16, juce::sendNotificationAsync);
    settle();
    EXPECT_EQ ("5", text (m_panel->m_EditGain));
    EXPECT_EQ (20.0, m_panel->m_KnobGain->getValue());
    m_panel->textEditorFocusLost (*m_panel->m_EditGain);
    EXPECT_EQ ("5", text (m_panel->m_EditGain));   // 20 % 5 + 1 would read "1"
    EXPECT_EQ (4, dc().getFxValue (24));
}

using EditorSending = EditorFixture;

TEST_F (EditorSending, NothingSentDuringATransfer)
{
    for (bool receiving : { true, false })
    {
        SCOPED_TRACE (receiving);
        // Loaded before the flag is set, because the panel ignores the notification during a
        // transfer.
        load (program ({ { 11, 0x00 }, { 27, 5 } }));
        const auto panelBefore = text (m_panel->m_EditLevel);
        (receiving ? rx().m_bRxAll : rx().m_bTxAll) = true;

        // A notification changes no control.
        setEditBuf (program ({ { 11, 0x3F }, { 13, 25 }, { 27, 20 } }));
        m_panel->changeListenerCallback (nullptr);
        settle();
        EXPECT_EQ (5.0, m_panel->m_KnobLevel->getValue());
        EXPECT_EQ (panelBefore, text (m_panel->m_EditLevel));
        EXPECT_FALSE (m_panel->m_ButtonDyn->getToggleState());
        // Id 22 is type 21, the 0x15 in byte 13 of the initial program, not the 25 just put in the
        // buffer.
        EXPECT_EQ (22, m_panel->m_ZRAmpType->getSelectedId());

        // The user's changes reach the edit buffer only.
        m_panel->m_KnobNR->setValue (9, true, false);
        click (m_panel->m_ButtonRev);
        m_panel->m_ZRCabType->setSelectedId (4, juce::sendNotificationAsync);
        settle();
        EXPECT_EQ (9, dc().getFxValue (28));
        EXPECT_EQ (3, dc().getFxType (14));
        // The panel still shows reverb off, so the click turns it on, and 0x20 is already set in
        // 0x3F. Flipping the buffer's bit instead would give 0x1F.
        EXPECT_EQ (0x3F, dc().getEditBuf()[11]);
        EXPECT_EQ ("", takeLog());

        // Cleared before the next pass, or its load() would not reach the panel.
        rx().m_bRxAll = rx().m_bTxAll = false;
    }
}

TEST_F (EditorSending, NoOutputStillUpdatesFieldAndEditBuffer)
{
    load (program ({ { 11, 0x00 }, { 28, 3 } }));
    // -1 leaves no output open, which the assert confirms before anything is changed.
    rx().openMIDIOutPort (-1);
    ASSERT_EQ (nullptr, rx().m_pMidiOut);
    m_panel->m_KnobNR->setValue (20, true, false);
    click (m_panel->m_ButtonCab);
    settle();
    EXPECT_EQ ("6.7", text (m_panel->m_EditNR));
    EXPECT_EQ (20, dc().getFxValue (28));
    // The cab switch is bit 0x04, set in a byte that was 0.
    EXPECT_EQ (0x04, dc().getEditBuf()[11]);
    EXPECT_EQ ("", takeLog());   // no message and no pause
}
