/*
 * Pins down how a freshly built EditParamComponent looks before a program is loaded: child order,
 * fixed bounds, colours, item lists and the pairing of knobs with value fields. Three tables hold
 * the expected values next to pointers to the panel's members, and the tests walk them, resolving
 * each pointer against a panel of their own, so no state passes from one test to the next. The
 * order list serves two tests: one compares it with the panel's children, the other uses it to
 * watch them being deleted.
 */
#include "EditParamComponent.h"
#include "ZRKnob.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
    using R = juce::Rectangle<int>;
    using P = EditParamComponent;

    // The tables are built before any panel exists, so they store pointers to data members instead
    // of components. A test turns one into the real control with panel.*c.field.
    struct SwitchCase { juce::TextButton* P::* field; const char* name; const char* text; R bounds; };
    const SwitchCase kSwitchCases[] = {
        { &P::m_ButtonDyn,   "onoff_dyn",   "DYNAMICS",   {  88, 205, 108, 20 } },
        { &P::m_ButtonAmp,   "onoff_amp",   " AMP ",      { 322, 205, 120, 20 } },
        { &P::m_ButtonCab,   "onoff_cab",   "CABINET",    { 592, 205, 100, 20 } },
        { &P::m_ButtonMod,   "onoff_mod",   "MODULATION", {  88, 388, 108, 20 } },
        { &P::m_ButtonDelay, "onoff_delay", "DELAY",      { 256, 388, 100, 20 } },
        { &P::m_ButtonRev,   "onoff_rev",   "REVERB",     { 414, 388, 100, 20 } },
    };

    struct ComboCase { juce::ComboBox* P::* field; const char* name; R bounds; int items; };
    const ComboCase kComboCases[] = {
        { &P::m_ZRDynType, "comboxdyntype", {  85, 238, 112, 18 }, 27 },
        { &P::m_ZRAmpType, "m_ZRAmpType",   { 306, 238, 150, 18 }, 26 },
        { &P::m_ZRCabType, "m_ZRCabType",   { 584, 238, 120, 18 }, 23 },
        { &P::m_ZRModType, "m_ZRModType",   {  88, 420, 112, 18 }, 46 },
        { &P::m_ZRDlyType, "m_ZRDlyType",   { 248, 420, 112, 18 }, 25 },
        { &P::m_ZRRevType, "m_ZRRevType",   { 416, 420, 104, 18 }, 10 },
    };

    // overlap: how many of the knob's lowest pixel rows its value field covers (negative: the gap between them)
    struct KnobCase { ZRKnob* P::* knob; juce::TextEditor* P::* field; R knobBounds; R fieldBounds; int rangeTop; int maxValue; int overlap; };
    // rangeTop is the slider's own maximum and maxValue the separate m_iMaxValue. They differ by
    // one (30 and 31) for all knobs except m_KnobTime, where both are 99, so neither can be
    // derived from the other.
    const KnobCase kKnobCases[] = {
        { &P::m_KnobDyn,     &P::m_EditDyn,     { 106, 270, 64, 64 }, { 106, 330, 56, 22 }, 30, 31, 4 },
        { &P::m_KnobGain,    &P::m_EditGain,    { 246, 270, 64, 64 }, { 246, 330, 56, 22 }, 30, 31, 4 },
        { &P::m_KnobTreble,  &P::m_EditTreble,  { 318, 270, 64, 64 }, { 316, 330, 62, 22 }, 30, 31, 4 },
        { &P::m_KnobMiddle,  &P::m_EditMiddle,  { 394, 270, 64, 64 }, { 394, 330, 56, 22 }, 30, 31, 4 },
        { &P::m_KnobBass,    &P::m_EditBass,    { 464, 270, 64, 64 }, { 464, 330, 56, 22 }, 30, 31, 4 },
        { &P::m_KnobCab,     &P::m_EditCab,     { 610, 270, 64, 64 }, { 610, 330, 56, 22 }, 30, 31, 4 },
        { &P::m_KnobMod,     &P::m_EditMod,     { 106, 454, 64, 64 }, { 106, 513, 56, 22 }, 30, 31, 5 },
        { &P::m_KnobFxLevel, &P::m_EditFxLevel, { 236, 454, 64, 72 }, { 236, 513, 56, 22 }, 30, 31, 13 },
        { &P::m_KnobTime,    &P::m_EditTime,    { 310, 454, 64, 72 }, { 307, 513, 62, 22 }, 99, 99, 13 },
        { &P::m_KnobRev,     &P::m_EditRev,     { 434, 454, 64, 64 }, { 434, 513, 56, 22 }, 30, 31, 5 },
        { &P::m_KnobNR,      &P::m_EditNR,      { 566, 444, 64, 64 }, { 566, 513, 52, 22 }, 30, 31, -5 },
        { &P::m_KnobLevel,   &P::m_EditLevel,   { 658, 444, 64, 64 }, { 658, 513, 52, 22 }, 30, 31, -5 },
    };

    // The sequence matters: JUCE draws children in index order, a later one in front of an earlier
    // one. Each knob is listed before its own field, which is what lets the field cover the knob's
    // lowest rows. A control added to the panel needs its entry at the matching place here.
    std::vector<juce::Component*> constructionOrder (P& p)
    {
        return { p.m_ButtonDyn, p.m_ButtonAmp, p.m_ButtonCab, p.m_ButtonMod, p.m_ButtonDelay, p.m_ButtonRev,
                 p.m_ZRAmpType, p.m_KnobLevel, p.m_KnobDyn,
                 p.m_ZRCabType, p.m_ZRModType, p.m_ZRDynType, p.m_ZRDlyType, p.m_ZRRevType,
                 p.m_KnobNR, p.m_KnobRev, p.m_KnobMod, p.m_KnobFxLevel, p.m_KnobCab, p.m_KnobTime,
                 p.m_EditDyn, p.m_EditCab, p.m_EditMod, p.m_EditNR, p.m_EditLevel, p.m_EditFxLevel,
                 p.m_EditTime, p.m_EditRev, p.m_KnobGain, p.m_EditGain,
                 p.m_KnobTreble, p.m_KnobMiddle, p.m_KnobBass, p.m_EditTreble, p.m_EditMiddle, p.m_EditBass };
    }

    // getComponentAt returns the deepest component at the point, and a text editor has inner
    // components of its own. A hit on a descendant therefore counts as a hit on the target, while
    // a null result (nothing visible there) never does.
    bool hits (juce::Component& panel, juce::Component* target, juce::Point<int> at)
    {
        auto* hit = panel.getComponentAt (at);
        return hit == target || (hit != nullptr && target->isParentOf (hit));
    }
}

TEST (EditorLayout, ChildrenInConstructionOrderWithSizeAndNothingSet)
{
    P panel;
    EXPECT_EQ (R (0, 0, 800, 600), panel.getBounds());
    const auto order = constructionOrder (panel);
    // Equal counts together with the index-by-index comparison below rule out an extra child as
    // well as a misplaced one. It is an ASSERT because the comparison makes little sense once the
    // lengths differ.
    ASSERT_EQ ((int) order.size(), panel.getNumChildComponents());
    for (int i = 0; i < (int) order.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (order[(size_t) i], panel.getChildComponent (i));
        EXPECT_TRUE (order[(size_t) i]->isVisible());
    }
    // The count above would still match if a control vanished from both the panel and the list.
    // This fixes the total at 36 and shows that no component is listed twice.
    EXPECT_EQ (36u, std::set<juce::Component*> (order.begin(), order.end()).size());
}

TEST (EditorLayout, Switches)
{
    P panel;
    for (const auto& c : kSwitchCases)
    {
        SCOPED_TRACE (c.name);
        auto* b = panel.*c.field;
        EXPECT_EQ (juce::String (c.name), b->getName());
        EXPECT_EQ (juce::String (c.text), b->getButtonText());
        EXPECT_EQ (juce::String(), b->getTooltip());
        EXPECT_EQ (c.bounds, b->getBounds());
        EXPECT_EQ (juce::Colour (0xffa0a0d0), b->findColour (0x1000100));
        EXPECT_EQ (juce::Colour (0xffffb0b0), b->findColour (0x1000101));
        // findColour falls back to the look and feel when a button has no colour of its own, so it
        // cannot show that something was left unset. isColourSpecified looks at the button alone.
        EXPECT_FALSE (b->isColourSpecified (juce::TextButton::textColourOffId));
        EXPECT_TRUE (b->getClickingTogglesState());
        EXPECT_FALSE (b->getToggleState());
    }
}

TEST (EditorLayout, Combos)
{
    P panel;
    for (const auto& c : kComboCases)
    {
        SCOPED_TRACE (c.name);
        auto* combo = panel.*c.field;
        EXPECT_EQ (juce::String (c.name), combo->getName());
        EXPECT_EQ (c.bounds, combo->getBounds());
        EXPECT_FALSE (combo->isTextEditable());
        EXPECT_EQ (juce::Justification (juce::Justification::centredLeft), combo->getJustificationType());
        EXPECT_EQ (juce::String(), combo->getTextWhenNothingSelected());
        EXPECT_EQ (juce::String ("(no choices)"), combo->getTextWhenNoChoicesAvailable());
        EXPECT_EQ (juce::Colour (0x00505050), combo->findColour (0x1000b00));
        EXPECT_EQ (juce::Colours::ivory, combo->findColour (0x1000a00));
        // The leading byte is alpha: 0x99 is 153 of 255, so this colour is 60 % opaque, while the
        // 0x00 in the first of the three makes that one fully transparent.
        EXPECT_EQ (juce::Colour (0x99505050), combo->findColour (0x1000d00));
        // JUCE uses id 0 for "nothing selected", which is why item ids have to start at 1.
        EXPECT_EQ (0, combo->getSelectedId());
        EXPECT_EQ (juce::String(), combo->getText());

        // Item n has id n, with nothing between the items.
        ASSERT_EQ (c.items, combo->getNumItems());
        // Ids run one ahead of the index: index 0 has id 1. The reload tests depend on this step,
        // where a stored type of 9 selects id 10.
        for (int i = 0; i < c.items; ++i)
            EXPECT_EQ (i + 1, combo->getItemId (i));
        int entries = 0;
        // getNumItems counts only entries with a nonzero id, so a separator or heading would slip
        // past the check above. Walking the menu itself finds those too, and the total must still
        // equal the number of items.
        for (juce::PopupMenu::MenuItemIterator it (*combo->getRootMenu()); it.next();)
        {
            ++entries;
            EXPECT_FALSE (it.getItem().isSeparator);
            EXPECT_FALSE (it.getItem().isSectionHeader);
        }
        EXPECT_EQ (c.items, entries);
    }
}

TEST (EditorLayout, KnobsAndTheirValueFields)
{
    P panel;
    // getComponentAt finds nothing in an invisible component, and a new component starts out
    // invisible. Without this line the hit tests below would fail for every knob.
    panel.setVisible (true);
    std::set<juce::uint32> ids;
    for (const auto& c : kKnobCases)
    {
        auto* knob = panel.*c.knob;
        auto* field = panel.*c.field;
        SCOPED_TRACE (c.knobBounds.toString());

        EXPECT_EQ (juce::String ("zrknob"), knob->getName());
        EXPECT_EQ (c.knobBounds, knob->getBounds());
        EXPECT_EQ (0.0, knob->getMinimum());
        EXPECT_EQ ((double) c.rangeTop, knob->getMaximum());
        EXPECT_EQ (1.0, knob->getInterval());
        EXPECT_EQ (c.maxValue, knob->m_iMaxValue);
        EXPECT_EQ (0.0, knob->getValue());

        EXPECT_EQ (juce::String ("new texteditor"), field->getName());
        EXPECT_EQ (c.fieldBounds, field->getBounds());
        EXPECT_EQ (0, (int) field->getPasswordCharacter());
        EXPECT_FALSE (field->isMultiLine());
        EXPECT_FALSE (field->getReturnKeyStartsNewLine());
        EXPECT_FALSE (field->isReadOnly());
        EXPECT_FALSE (field->areScrollbarsShown());
        EXPECT_TRUE (field->isCaretVisible());
        EXPECT_FALSE (field->isPopupMenuEnabled());
        EXPECT_EQ (juce::String(), field->getText());
        EXPECT_EQ (juce::Colour (0x99505050), field->findColour (0x1000200));
        EXPECT_EQ (juce::Colours::ivory, field->findColour (0x1000201));

        // The knob records its own field, and no two fields share an identifier.
        EXPECT_NE (0u, knob->m_iEditorID);
        EXPECT_EQ (P::getEditorID (*field), knob->m_iEditorID);
        ids.insert (knob->m_iEditorID);

        // The field covers the knob's lowest rows and lies in front of it there.
        EXPECT_EQ (c.overlap, knob->getBottom() - field->getY());
        EXPECT_GT (panel.getIndexOfChildComponent (field), panel.getIndexOfChildComponent (knob));
        // Four pixels in from the field's left edge is inside the knob as well, even where the
        // field starts further left: for m_KnobTime the field begins at 307 and the knob at 310,
        // so x is 311.
        const int x = field->getX() + 4;
        // With a gap between the two, the knob's lowest row belongs to the knob alone, so there is
        // no covered row to probe.
        if (c.overlap > 0)
        {
            EXPECT_TRUE (hits (panel, field, { x, knob->getBottom() - 1 }));
        }
        // Probes the lowest row that is still the knob's own. For m_KnobDyn that is min (330, 334)
        // - 1 = 329, just above the field; for m_KnobNR it is min (513, 508) - 1 = 507, the knob's
        // last row.
        EXPECT_TRUE (hits (panel, knob, { x, juce::jmin (field->getY(), knob->getBottom()) - 1 }));
    }
    EXPECT_EQ (12u, ids.size());
    EXPECT_EQ (0u, P::getEditorID (*panel.m_KnobDyn));
}

TEST (EditorLayout, ResizedKeepsTheFixedBounds)
{
    P panel;
    // setSize calls resized() at once, but only if the size really changes, so the new size must
    // differ from 800 x 600. At a height of 300 the lower row of controls lies outside the panel
    // and must still keep its place.
    panel.setSize (1000, 300);
    for (const auto& c : kKnobCases)
    {
        EXPECT_EQ (c.knobBounds, (panel.*c.knob)->getBounds());
        EXPECT_EQ (c.fieldBounds, (panel.*c.field)->getBounds());
    }
    for (const auto& c : kComboCases)
        EXPECT_EQ (c.bounds, (panel.*c.field)->getBounds());
    for (const auto& c : kSwitchCases)
        EXPECT_EQ (c.bounds, (panel.*c.field)->getBounds());
}

TEST (EditorLayout, DestructorDeletesEveryChild)
{
    auto panel = std::make_unique<P>();
    // A SafePointer turns null when its component is deleted. The pointers have to be collected
    // before the reset, since afterwards the panel's members can no longer be read.
    std::vector<juce::Component::SafePointer<juce::Component>> children;
    for (auto* c : constructionOrder (*panel))
        children.emplace_back (c);
    panel.reset();
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ (nullptr, children[i].getComponent()) << i;
}

TEST (EditorLayout, TypeLists)
{
    P panel;
    // Position carries meaning here: the entry at index n is the item with id n + 1 and stands for
    // the stored type n. A stored 20 selects id 21, "PITCH2", so inserting or swapping a name
    // would relabel existing programs.
    const char* const modulation[] = {
        "CHORUS1", "CHORUS2", "FLANGER1", "FLANGER2", "FLANGER3", "FLANGER4", "PHASER1", "PHASER2", "PHASER3",
        "U-VIBE1", "U-VIBE2", "TREM1", "TREM2", "TREM3", "AT PAN1", "AT PAN2", "ROTARY1", "ROTARY2", "ROTARY3",
        "PITCH1", "PITCH2", "PITCH3", "MAJ3 UP", "MAJ3 DOWN", "MIN3 UP", "MIN3 DOWN", "PERF4TH", "PERF5TH",
        "MAJ6TH", "FEEDBACK1", "FEEDBACK2", "FEEDBACK3", "FEEDBACK4", "FILTER", "FILTUP1", "FILTUP2",
        "FILTDOWN1", "FILTDOWN2", "TALK1", "TALK2", "TALK3", "TALK4", "RANDOM1", "RANDOM2", "RANDOM3", "RANDOM4" };
    const char* const delay[] = {
        "SLAP1", "SLAP2", "SLAP3", "SLAP4", "SLAP5", "DELAY1", "DELAY2", "DELAY3", "DELAY4", "DELAY5",
        "PP DLY1", "PP DLY2", "PP DLY3", "PP DLY4", "PP DLY5", "ECHO1", "ECHO2", "ECHO3", "ECHO4", "ECHO5",
        "MULTI1", "MULTI2", "MULTI3", "MULTI4", "MULTI5" };
    const char* const reverb[] = {
        "DRYAIR", "WETAIR", "ROOM1", "ROOM2", "PLATE1", "PLATE2", "HALL1", "HALL2", "SPRING1", "SPRING2" };

    // The arrays differ in length and decay to plain pointers in this struct, so each length is
    // taken with std::size while the array type is still known.
    const struct { juce::ComboBox* combo; const char* const* texts; int count; } given[] = {
        { panel.m_ZRModType, modulation, (int) std::size (modulation) },
        { panel.m_ZRDlyType, delay, (int) std::size (delay) },
        { panel.m_ZRRevType, reverb, (int) std::size (reverb) },
    };
    for (const auto& g : given)
    {
        ASSERT_EQ (g.count, g.combo->getNumItems());
        for (int i = 0; i < g.count; ++i)
            EXPECT_EQ (juce::String (g.texts[i]), g.combo->getItemText (i)) << g.combo->getName() << " item " << i;
    }
    EXPECT_EQ (juce::String ("RANDOM4"), panel.m_ZRModType->getItemText (panel.m_ZRModType->indexOfItemId (46)));

    // Our own names: distinct, short, upper case (the x of a cabinet size apart).
    for (auto* combo : { panel.m_ZRAmpType, panel.m_ZRCabType, panel.m_ZRDynType })
    {
        std::set<juce::String> seen;
        for (int i = 0; i < combo->getNumItems(); ++i)
        {
            const auto t = combo->getItemText (i);
            SCOPED_TRACE (t);
            EXPECT_TRUE (t.isNotEmpty());
            EXPECT_LE (t.length(), 12);
            EXPECT_EQ (t.trim(), t);
            EXPECT_FALSE (t.replace ("x", "").containsAnyOf ("abcdefghijklmnopqrstuvwyz"));
            // insert reports false in second when the text is already in the set, so a repeated
            // name fails at its second occurrence.
            EXPECT_TRUE (seen.insert (t).second);
        }
    }
    // Amp items 16-22 are the mid-frequency kinds, item 26 the synth.
    for (int id = 16; id <= 22; ++id)
        EXPECT_TRUE (panel.m_ZRAmpType->getItemText (id - 1).startsWith ("MID ")) << id;
    EXPECT_EQ (juce::String ("SYNTH"), panel.m_ZRAmpType->getItemText (25));
}
