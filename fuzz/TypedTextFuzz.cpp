// Typed texts in every value field of the editor page, under every effect type:
// the knob keeps its range and maximum, and what the field then shows, the
// edit buffer holds and the unit is sent agree with the knob. And typed names
// in the program-name field: the stored name is always ten characters of the
// name code.
//
// Input: a byte choosing the field (the 12 value fields, then the name field),
// a byte of effect type for every block, a byte of stored value, then the
// typed text (UTF-8, any bytes).

#include "FuzzHarness.h"

#include "DataCenter.h"
#include "DispCenter.h"
#include "EditParamComponent.h"
#include "NameCode.h"
#include "PGNameEditComponent.h"
#include "ZRKnob.h"

#include <algorithm>
#include <memory>

namespace juce { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }

namespace
{
    struct Field
    {
        ZRKnob* EditParamComponent::* knob;
        juce::TextEditor* EditParamComponent::* editor;
        int index;
    };

    const Field kFields[] = {
        { &EditParamComponent::m_KnobDyn,     &EditParamComponent::m_EditDyn,     18 },
        { &EditParamComponent::m_KnobMiddle,  &EditParamComponent::m_EditMiddle,  19 },
        { &EditParamComponent::m_KnobCab,     &EditParamComponent::m_EditCab,     20 },
        { &EditParamComponent::m_KnobMod,     &EditParamComponent::m_EditMod,     21 },
        { &EditParamComponent::m_KnobFxLevel, &EditParamComponent::m_EditFxLevel, 22 },
        { &EditParamComponent::m_KnobRev,     &EditParamComponent::m_EditRev,     23 },
        { &EditParamComponent::m_KnobGain,    &EditParamComponent::m_EditGain,    24 },
        { &EditParamComponent::m_KnobTreble,  &EditParamComponent::m_EditTreble,  25 },
        { &EditParamComponent::m_KnobBass,    &EditParamComponent::m_EditBass,    26 },
        { &EditParamComponent::m_KnobLevel,   &EditParamComponent::m_EditLevel,   27 },
        { &EditParamComponent::m_KnobNR,      &EditParamComponent::m_EditNR,      28 },
        { &EditParamComponent::m_KnobTime,    &EditParamComponent::m_EditTime,    29 },
    };

    // The types each block offers (its combo's items).
    const int kNumTypes[] = { 27, 26, 23, 46, 25, 10 };

    void settle();

    // The name field: typed (or pasted), then Return, then left.
    void typeName (FuzzHarness& h, PGNameEditComponent& strip, const juce::String& text)
    {
        auto& field = *strip.m_PGNameBox;
        field.setText ({}, true);
        field.insertTextAtCaret (text);
        settle();
        if (field.getText().length() > 10)
            FuzzHarness::fail ("a name field holding more than ten characters", field.getText().length());

        const auto* name = h.dc().getEditBuf();
        auto checkStored = [&] (const char* what)
        {
            for (int i = 0; i < 10; ++i)
                if (name[i] > 62)
                    FuzzHarness::fail (what, name[i]);
            if (h.dc().getCurProgName().length() != 10)
                FuzzHarness::fail ("a stored name not of ten characters", h.dc().getCurProgName().length());
        };
        checkStored ("a name byte outside the name code after typing");
        strip.textEditorReturnKeyPressed (field);
        settle();
        checkStored ("a name byte outside the name code after Return");
        strip.textEditorFocusLost (field);
        settle();
        checkStored ("a name byte outside the name code after the field was left");
        if (field.getText() != h.dc().getCurProgName())
            FuzzHarness::fail ("a name field left showing another name than the stored one", 0);
    }

    void settle()
    {
        for (int n = 0; n < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++n)
        {
        }
    }

    // Whether a text is one the parameter shows for some value the knob can take.
    bool isTextOfKnob (DispCenter& disp, int index, const ZRKnob& knob, const juce::String& text)
    {
        for (int v = 0; v <= (int) knob.getMaximum(); ++v)
            if (disp.getZRDispVal (index, v) == text)
                return true;
        return false;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& h = FuzzHarness::get();
    h.reset();
    // Both made with the first input, before the shut-down is arranged.
    static auto* panel = &h.keep (std::make_unique<EditParamComponent>());
    static auto* strip = &h.keep (std::make_unique<PGNameEditComponent>());

    FuzzHarness::Reader in { data, size };
    const int fieldNo = in.next() % ((int) std::size (kFields) + 1);
    auto& dc = h.dc();
    for (int block = 0; block < 6; ++block)
        dc.setFxType (12 + block, in.next() % kNumTypes[block]);
    const int stored = in.next() % 100;
    // What a user can type: the bytes as UTF-8 where they are, else each byte as a character.
    const auto* typed = reinterpret_cast<const char*> (data + in.pos);
    const int typedBytes = (int) (size - in.pos);
    juce::String text;
    if (juce::CharPointer_UTF8::isValidString (typed, typedBytes))
        text = juce::String::fromUTF8 (typed, typedBytes);
    else
        for (int i = 0; i < typedBytes; ++i)
            text += juce::String::charToString ((juce::juce_wchar) (juce::uint8) typed[i]);

    if (fieldNo == (int) std::size (kFields))
    {
        typeName (h, *strip, text);
        h.checkInvariants();
        h.inputDone();
        return 0;
    }

    const auto& field = kFields[fieldNo];
    dc.setFxValue (field.index, stored);
    panel->changeListenerCallback (nullptr);
    settle();
    h.backend().clearLog();

    auto* knob = panel->*field.knob;
    auto* editor = panel->*field.editor;
    // Typed or pasted, as the field takes it.
    editor->setText ({}, false);
    editor->insertTextAtCaret (text);
    const auto typedText = editor->getText();
    panel->textEditorReturnKeyPressed (*editor);
    settle();

    const int value = (int) knob->getValue();
    if (value < 0 || value > (int) knob->getMaximum() || value > knob->m_iMaxValue)
        FuzzHarness::fail ("a knob outside its range or above its maximum", value);
    if (knob->getValue() != (double) value)
        FuzzHarness::fail ("a knob holding a fraction", value);

    // The typed value lands, limited by the knob (when it equals the knob's value, nothing changes).
    const int typedValue = panel->m_pDispCenter->getZREditVal (field.index, typedText);
    const int expected = std::max (0, std::min ({ typedValue, knob->m_iMaxValue, (int) knob->getMaximum() }));
    if (value != expected)
        FuzzHarness::fail ("a knob not at the typed value, limited", value);

    // Unless the text was left as typed (the value did not change), the field,
    // the edit buffer and the last message sent follow the knob.
    if (editor->getText() != typedText)
    {
        if (! isTextOfKnob (*panel->m_pDispCenter, field.index, *knob, editor->getText()))
            FuzzHarness::fail ("a field showing a text of no value of its knob", field.index);
        if (dc.getFxValue (field.index) != value)
            FuzzHarness::fail ("an edit buffer value other than the knob's", dc.getFxValue (field.index));
    }

    panel->textEditorFocusLost (*editor);
    settle();
    if (! isTextOfKnob (*panel->m_pDispCenter, field.index, *knob, editor->getText()))
        FuzzHarness::fail ("a field left showing a text of no value of its knob", field.index);

    h.checkInvariants();
    h.inputDone();
    return 0;
}
