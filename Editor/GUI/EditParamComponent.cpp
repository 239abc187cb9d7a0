/*
 * Runs the editor panel: switches, type combos, and knobs that each have a text field, described
 * by tables whose row numbers tie the pieces together. A user's change passes through a listener
 * into the data model and then, if sendParam() finds the link free, to the unit. A change message
 * takes the opposite path, from the data model into the controls, and afterwards reports the knobs
 * that moved. A block's type limits some of its knobs and selects texts and captions, so type and
 * maximum have to be up to date before a text is made.
 */
#include "EditParamComponent.h"

#include "CVMXResource.h"
#include "DataCenter.h"
#include "DispCenter.h"
#include "EffectTypeNames.h"
#include "HostAccess.h"
#include "MidiReceiver.h"
#include "Pause.h"
#include "UnitProtocol.h"
#include "ZRKnob.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace
{
    using Self = EditParamComponent;
    using ClipRule = int (DataCenter::*) (unsigned char, int);

    struct Bounds
    {
        int x, y, w, h;
    };

    void place (juce::Component& c, const Bounds& b)
    {
        c.setBounds (b.x, b.y, b.w, b.h);
    }

    //==============================================================================
    // On/off switches, in the order of their bits of program byte 11.
    struct SwitchRow
    {
        juce::TextButton* Self::* field;
        const char* name;
        const char* text;
        Bounds bounds;
    };

    // The row number is used three ways: as the bit in byte 11, as the step number in kBuildOrder
    // and as the block number shared with kCombos. Moving a row changes the byte sent to the unit.
    const SwitchRow kSwitches[] = {
        { &Self::m_ButtonDyn,   "onoff_dyn",   "DYNAMICS",   {  88, 205, 108, 20 } },
        { &Self::m_ButtonAmp,   "onoff_amp",   " AMP ",      { 322, 205, 120, 20 } },
        { &Self::m_ButtonCab,   "onoff_cab",   "CABINET",    { 592, 205, 100, 20 } },
        { &Self::m_ButtonMod,   "onoff_mod",   "MODULATION", {  88, 388, 108, 20 } },
        { &Self::m_ButtonDelay, "onoff_delay", "DELAY",      { 256, 388, 100, 20 } },
        { &Self::m_ButtonRev,   "onoff_rev",   "REVERB",     { 414, 388, 100, 20 } },
    };
    constexpr int kNumSwitches = (int) std::size (kSwitches);

    constexpr juce::uint32 kSwitchOffColour = 0xffa0a0d0;
    constexpr juce::uint32 kSwitchOnColour = 0xffffb0b0;

    //==============================================================================
    // Knobs with their value fields; also the order in which the reload refreshes the fields.
    struct KnobRow
    {
        ZRKnob* Self::* knob;
        juce::TextEditor* Self::* field;
        int index;
        Bounds knobBounds;
        Bounds fieldBounds;
        // Top of the slider's range; for 30 the constructor leaves the range as ZRKnob itself set
        // it.
        int rangeTop;
        // Starting value of the knob's m_iMaxValue; rows with a clip rule get a new one whenever
        // their type is loaded or chosen.
        int maxValue;
        int typeIndex;     // the type that limits the knob, or -1
        ClipRule clip;     // the rule that gives its maximum under that type
    };

    // Row numbers of kKnobs, so both lists must keep the same order: kMod is 6, and kCombos and
    // the step lists use it to reach the seventh row.
    enum KnobRowNo { kDyn, kGain, kTreble, kMiddle, kBass, kCab, kMod, kFxLevel, kTime, kRev, kNR, kLevel };

    const KnobRow kKnobs[] = {
        { &Self::m_KnobDyn,     &Self::m_EditDyn,     18, { 106, 270, 64, 64 }, { 106, 330, 56, 22 }, 30, 31, 12, &DataCenter::clipDynValue },
        { &Self::m_KnobGain,    &Self::m_EditGain,    24, { 246, 270, 64, 64 }, { 246, 330, 56, 22 }, 30, 31, 13, &DataCenter::clipGainMFQ },
        { &Self::m_KnobTreble,  &Self::m_EditTreble,  25, { 318, 270, 64, 64 }, { 316, 330, 62, 22 }, 30, 31, 13, &DataCenter::clipTreble },
        { &Self::m_KnobMiddle,  &Self::m_EditMiddle,  19, { 394, 270, 64, 64 }, { 394, 330, 56, 22 }, 30, 31, -1, nullptr },
        { &Self::m_KnobBass,    &Self::m_EditBass,    26, { 464, 270, 64, 64 }, { 464, 330, 56, 22 }, 30, 31, -1, nullptr },
        { &Self::m_KnobCab,     &Self::m_EditCab,     20, { 610, 270, 64, 64 }, { 610, 330, 56, 22 }, 30, 31, -1, nullptr },
        { &Self::m_KnobMod,     &Self::m_EditMod,     21, { 106, 454, 64, 64 }, { 106, 513, 56, 22 }, 30, 31, 15, &DataCenter::clipModValue },
        { &Self::m_KnobFxLevel, &Self::m_EditFxLevel, 22, { 236, 454, 64, 72 }, { 236, 513, 56, 22 }, 30, 31, -1, nullptr },
        { &Self::m_KnobTime,    &Self::m_EditTime,    29, { 310, 454, 64, 72 }, { 307, 513, 62, 22 }, 99, 99, -1, nullptr },
        { &Self::m_KnobRev,     &Self::m_EditRev,     23, { 434, 454, 64, 64 }, { 434, 513, 56, 22 }, 30, 31, -1, nullptr },
        { &Self::m_KnobNR,      &Self::m_EditNR,      28, { 566, 444, 64, 64 }, { 566, 513, 52, 22 }, 30, 31, -1, nullptr },
        { &Self::m_KnobLevel,   &Self::m_EditLevel,   27, { 658, 444, 64, 64 }, { 658, 513, 52, 22 }, 30, 31, -1, nullptr },
    };
    constexpr int kNumKnobs = (int) std::size (kKnobs);

    constexpr juce::uint32 kFieldBackground = 0x99505050;

    //==============================================================================
    // Type combos, one per block in block order; a block's switch is the switch row of the same number.
    struct ComboRow
    {
        juce::ComboBox* Self::* field;
        const char* name;
        int index;
        Bounds bounds;
        const char* const* items;
        int numItems;
        int dependents[2];   // knob rows whose maximum and field follow the type, in order; -1 for none
    };

    // The delay row has kTime as a dependent although that knob has no clip rule: its maximum
    // stays, but the time shown for a value depends on the type. Item n of a list, counted from 0,
    // stands for type n, so the order of the names matters.
    const ComboRow kCombos[] = {
        { &Self::m_ZRDynType, "comboxdyntype", 12, {  85, 238, 112, 18 }, sDynTypeNames, (int) std::size (sDynTypeNames), { kDyn, -1 } },
        { &Self::m_ZRAmpType, "m_ZRAmpType",   13, { 306, 238, 150, 18 }, sAmpTypeNames, (int) std::size (sAmpTypeNames), { kGain, kTreble } },
        { &Self::m_ZRCabType, "m_ZRCabType",   14, { 584, 238, 120, 18 }, sCabTypeNames, (int) std::size (sCabTypeNames), { -1, -1 } },
        { &Self::m_ZRModType, "m_ZRModType",   15, {  88, 420, 112, 18 }, sModTypeNames, (int) std::size (sModTypeNames), { kMod, -1 } },
        { &Self::m_ZRDlyType, "m_ZRDlyType",   16, { 248, 420, 112, 18 }, sDlyTypeNames, (int) std::size (sDlyTypeNames), { kTime, -1 } },
        { &Self::m_ZRRevType, "m_ZRRevType",   17, { 416, 420, 104, 18 }, sRevTypeNames, (int) std::size (sRevTypeNames), { -1, -1 } },
    };
    constexpr int kNumCombos = (int) std::size (kCombos);

    enum ComboRowNo { kDynType, kAmpType, kCabType, kModType, kDlyType, kRevType };

    constexpr juce::uint32 kComboBackground = 0x00505050;
    constexpr juce::uint32 kComboArrow = 0x99505050;

    //==============================================================================
    // Construction order, which is also the z-order: each child lies in front of those before it.
    enum class Kind { switchRow, comboRow, knobRow, fieldRow };

    struct Step
    {
        Kind kind;
        int row;
    };

    // Each switch, combo, knob and field appears exactly once. A row left out would leave its
    // pointer unset, and resized() dereferences every one.
    const Step kBuildOrder[] = {
        { Kind::switchRow, 0 }, { Kind::switchRow, 1 }, { Kind::switchRow, 2 },
        { Kind::switchRow, 3 }, { Kind::switchRow, 4 }, { Kind::switchRow, 5 },
        { Kind::comboRow, kAmpType },
        { Kind::knobRow, kLevel }, { Kind::knobRow, kDyn },
        { Kind::comboRow, kCabType }, { Kind::comboRow, kModType }, { Kind::comboRow, kDynType },
        { Kind::comboRow, kDlyType }, { Kind::comboRow, kRevType },
        { Kind::knobRow, kNR }, { Kind::knobRow, kRev }, { Kind::knobRow, kMod },
        { Kind::knobRow, kFxLevel }, { Kind::knobRow, kCab }, { Kind::knobRow, kTime },
        { Kind::fieldRow, kDyn }, { Kind::fieldRow, kCab }, { Kind::fieldRow, kMod }, { Kind::fieldRow, kNR },
        { Kind::fieldRow, kLevel }, { Kind::fieldRow, kFxLevel }, { Kind::fieldRow, kTime }, { Kind::fieldRow, kRev },
        { Kind::knobRow, kGain }, { Kind::fieldRow, kGain },
        { Kind::knobRow, kTreble }, { Kind::knobRow, kMiddle }, { Kind::knobRow, kBass },
        { Kind::fieldRow, kTreble }, { Kind::fieldRow, kMiddle }, { Kind::fieldRow, kBass },
    };

    // The reload's order of combos and knobs; the switches and the fields follow.
    const Step kReloadOrder[] = {
        { Kind::comboRow, kDynType }, { Kind::knobRow, kDyn },
        { Kind::comboRow, kAmpType }, { Kind::knobRow, kMiddle }, { Kind::knobRow, kGain },
        { Kind::knobRow, kTreble }, { Kind::knobRow, kBass },
        { Kind::comboRow, kCabType }, { Kind::knobRow, kCab },
        { Kind::comboRow, kModType }, { Kind::knobRow, kMod },
        { Kind::comboRow, kDlyType }, { Kind::knobRow, kFxLevel }, { Kind::knobRow, kTime },
        { Kind::comboRow, kRevType }, { Kind::knobRow, kRev },
        { Kind::knobRow, kNR }, { Kind::knobRow, kLevel },
    };

    //==============================================================================
    const Self::Caption kStandardCaptions[] = {
        { "GAIN",   12.0f, 250, 262, 52, 16 },
        { "TREBLE", 12.0f, 322, 262, 52, 16 },
        { "MIDDLE", 12.0f, 393, 262, 52, 16 },
        { "BASS",   12.0f, 462, 262, 52, 16 },
    };

    const Self::Caption kMidFrequencyCaptions[] = {
        { "MIDFREQ", 12.0f, 250, 262, 52, 16 },
        { "TREBLE",  12.0f, 322, 262, 52, 16 },
        { "MIDDLE",  12.0f, 393, 262, 52, 16 },
        { "BASS",    12.0f, 462, 262, 52, 16 },
    };

    const Self::Caption kSynthCaptions[] = {
        { "THRESHOLD", 11.6f, 240, 262, 68, 16 },
        { "OSC TYPE",  11.6f, 318, 262, 60, 16 },
        { " VCF ",     11.6f, 390, 262, 60, 16 },
        { "SYN LEVEL", 11.6f, 460, 262, 68, 16 },
    };

    const Self::Caption kFixedCaptions[] = {
        { "NR",       15.0f, 566, 404, 48, 18 },
        { "LEVEL",    15.0f, 660, 404, 48, 18 },
        { "FX LEVEL", 12.0f, 236, 444, 56, 16 },
        { "TIME",     12.0f, 310, 444, 52, 16 },
    };

    // Every caption array must hold at least kNumCaptions entries, as the pointer carries no
    // length.
    void drawCaptions (juce::Graphics& g, const Self::Caption* captions)
    {
        for (int i = 0; i < Self::kNumCaptions; ++i)
        {
            const auto& c = captions[i];
            g.setFont (juce::Font (c.fontHeight));
            g.drawText (c.text, c.x, c.y, c.width, c.height, juce::Justification::centred, true);
        }
    }

    const juce::Identifier kEditorIDProperty ("editorID");

    // Value-field identifiers, unique in the process; 0 stands for none.
    juce::uint32 nextEditorID()
    {
        static juce::uint32 last = 0;
        // Counts up before returning, so the first field gets 1.
        return ++last;
    }

    int typeByte (DataCenter& dc, int index)
    {
        // The mask yields 0-255 whatever the sign of the stored number; the limits in hasTextFor()
        // count on that.
        return dc.getFxType (index) & 0xff;
    }

    int valueByte (DataCenter& dc, int index)
    {
        return dc.getFxValue (index) & 0xff;
    }

    // Whether the parameter's texts, under the block's current type, have a row for the value.
    bool hasTextFor (DataCenter& dc, int index, int value)
    {
        // These limits mirror the table lengths in DispCenterTables.h: 100 delay times, 31 rows
        // for the common scales, 17 oscillator texts, 13 keys. Amp types 15-21 accept any value
        // for index 24, because its text is made by value % 5 + 1.
        switch (index)
        {
            case 29: return value <= 99;
            case 24: { const int amp = typeByte (dc, 13); return (amp >= 15 && amp <= 21) || value <= 30; }
            case 25: return value <= (typeByte (dc, 13) == 25 ? 16 : 30);
            case 21: { const int mod = typeByte (dc, 15); return value <= ((mod >= 22 && mod <= 28) ? 12 : 30); }
            default: return value <= 30;
        }
    }
}

//==============================================================================
EditParamComponent::EditParamComponent()
{
    for (const auto& step : kBuildOrder)
    {
        switch (step.kind)
        {
            case Kind::switchRow:
            {
                const auto& row = kSwitches[step.row];
                auto* b = new juce::TextButton (row.name, juce::String());
                this->*row.field = b;
                b->setButtonText (row.text);
                b->addListener (this);
                b->setColour (juce::TextButton::buttonColourId, juce::Colour (kSwitchOffColour));
                b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (kSwitchOnColour));
                // JUCE flips the state before it reports the click, so buttonClicked() finds the
                // new state in getToggleState().
                b->setClickingTogglesState (true);
                addAndMakeVisible (b);
                break;
            }
            case Kind::comboRow:
            {
                const auto& row = kCombos[step.row];
                auto* c = new juce::ComboBox (row.name);
                this->*row.field = c;
                c->setEditableText (false);
                c->setJustificationType (juce::Justification::centredLeft);
                c->setTextWhenNothingSelected (juce::String());
                c->setTextWhenNoChoicesAvailable ("(no choices)");
                c->addListener (this);
                c->setColour (juce::ComboBox::backgroundColourId, juce::Colour (kComboBackground));
                c->setColour (juce::ComboBox::textColourId, juce::Colours::ivory);
                c->setColour (juce::ComboBox::buttonColourId, juce::Colour (kComboArrow));
                // Id 0 means nothing selected in a ComboBox, so type t gets id t + 1; the reload
                // and comboBoxChanged() convert by the same rule.
                for (int i = 0; i < row.numItems; ++i)
                    c->addItem (row.items[i], i + 1);
                addAndMakeVisible (c);
                break;
            }
            case Kind::knobRow:
            {
                const auto& row = kKnobs[step.row];
                auto* k = new ZRKnob();
                this->*row.knob = k;
                addAndMakeVisible (k);
                // Applies to the time knob alone, whose values run to 99.
                if (row.rangeTop != 30)
                    k->setRange (0.0, (double) row.rangeTop, 1.0);
                k->m_iMaxValue = row.maxValue;
                break;
            }
            case Kind::fieldRow:
            {
                const auto& row = kKnobs[step.row];
                auto* e = new juce::TextEditor ("new texteditor", 0);
                this->*row.field = e;
                // The ID travels with the field as a property, so a listener can find the knob
                // from the editor it is handed.
                e->getProperties().set (kEditorIDProperty, (int) nextEditorID());
                addAndMakeVisible (e);
                e->setMultiLine (false);
                e->setReturnKeyStartsNewLine (false);
                e->setReadOnly (false);
                e->setScrollbarsShown (false);
                e->setCaretVisible (true);
                e->setPopupMenuEnabled (false);
                e->setColour (juce::TextEditor::backgroundColourId, juce::Colour (kFieldBackground));
                e->setColour (juce::TextEditor::textColourId, juce::Colours::ivory);
                e->setText (juce::String());
                break;
            }
        }
    }

    // Triggers resized(), which reaches through every control pointer, so the whole build loop
    // must be done.
    setSize (800, 600);

    // Fields and knobs get their listeners after the setup calls above, so none of those reaches a
    // handler while m_pDispCenter is still to be created.
    for (const auto& row : kKnobs)
        (this->*row.field)->addListener (this);
    for (const auto& row : kKnobs)
        (this->*row.knob)->addListener (this);
    // Ties each knob to its field: both now carry the same ID, which knobRowOfEditor() searches
    // for.
    for (const auto& row : kKnobs)
        (this->*row.knob)->m_iEditorID = getEditorID (*(this->*row.field));

    m_pDispCenter = new DispCenter();
}

EditParamComponent::~EditParamComponent()
{
    for (const auto& row : kSwitches)
        delete std::exchange (this->*row.field, nullptr);
    for (const auto& row : kCombos)
        delete std::exchange (this->*row.field, nullptr);
    for (const auto& row : kKnobs)
        delete std::exchange (this->*row.knob, nullptr);
    for (const auto& row : kKnobs)
        delete std::exchange (this->*row.field, nullptr);
    // Last, because the handlers of knobs and fields use the converter without a null test.
    delete std::exchange (m_pDispCenter, nullptr);
}

//==============================================================================
EditParamComponent::CaptionSet EditParamComponent::captionSetFor (int ampType)
{
    // Types 15-21 and 25 are the same groups that DispCenter tests for index 24, so the caption
    // and the value text change together.
    const int t = ampType & 0xff;
    if (t >= 15 && t <= 21)
        return CaptionSet::midFrequency;
    if (t == 25)
        return CaptionSet::synth;
    return CaptionSet::standard;
}

const EditParamComponent::Caption* EditParamComponent::getAmpCaptions (CaptionSet set)
{
    switch (set)
    {
        case CaptionSet::midFrequency: return kMidFrequencyCaptions;
        case CaptionSet::synth:        return kSynthCaptions;
        case CaptionSet::standard:     break;
    }
    return kStandardCaptions;
}

const EditParamComponent::Caption* EditParamComponent::getFixedCaptions()
{
    return kFixedCaptions;
}

juce::uint32 EditParamComponent::getEditorID (const juce::Component& component)
{
    return (juce::uint32) (int) component.getProperties().getWithDefault (kEditorIDProperty, 0);
}

void EditParamComponent::paint (juce::Graphics& g)
{
    if (auto* loader = CVMXSingleton<CVMXResource>::sm_pInstance)
    {
        std::unique_ptr<juce::Image> background (loader->LoadImage ("ZREditorBG", "png"));
        if (background != nullptr)
            g.drawImageAt (*background, 0, -3);
    }

    g.setColour (juce::Colours::beige);
    auto* dc = HostAccess::dataCenter();
    // Without a data model type 0 applies, which selects the standard captions.
    const int ampType = dc != nullptr ? dc->getFxType (13) : 0;
    drawCaptions (g, getAmpCaptions (captionSetFor (ampType)));
    drawCaptions (g, kFixedCaptions);
}

void EditParamComponent::resized()
{
    for (const auto& row : kSwitches)
        place (*(this->*row.field), row.bounds);
    for (const auto& row : kCombos)
        place (*(this->*row.field), row.bounds);
    for (const auto& row : kKnobs)
        place (*(this->*row.knob), row.knobBounds);
    for (const auto& row : kKnobs)
        place (*(this->*row.field), row.fieldBounds);
}

//==============================================================================
int EditParamComponent::knobRowOf (const juce::Slider* slider) const
{
    // A null slider matches no row, even when a knob pointer is null too, as during destruction.
    for (int i = 0; i < kNumKnobs; ++i)
        if (slider != nullptr && slider == this->*kKnobs[i].knob)
            return i;
    return -1;
}

int EditParamComponent::knobRowOfEditor (juce::uint32 editorID) const
{
    for (int i = 0; i < kNumKnobs; ++i)
        if ((this->*kKnobs[i].knob)->m_iEditorID == editorID)
            return i;
    return -1;
}

juce::String EditParamComponent::textForStored (int knobRow, int value)
{
    const auto& row = kKnobs[knobRow];
    auto* dc = HostAccess::dataCenter();
    // A value past the parameter's texts shows the text of the value its knob takes for it.
    if (dc != nullptr && ! hasTextFor (*dc, row.index, value))
    {
        // The knob's maximum must already fit the current type, which is why callers set
        // m_iMaxValue first. With a stored 40, a maximum of 27 and a range top of 30 the text is
        // that of 27.
        const auto* knob = this->*row.knob;
        value = std::min ({ value, knob->m_iMaxValue, (int) knob->getMaximum() });
    }
    return m_pDispCenter->getZRDispVal (row.index, value);
}

bool EditParamComponent::sendParam (int index, int value)
{
    auto* rx = HostAccess::midiReceiver();
    auto* dc = HostAccess::dataCenter();
    // Sending needs the device link, the data model for the unit's model number and an open
    // output, and is refused while m_bRxAll or m_bTxAll is set. Nothing is queued: callers store
    // the value in the data model first, and false means the unit was not told.
    if (rx == nullptr || dc == nullptr || rx->m_pMidiOut == nullptr || rx->m_bRxAll || rx->m_bTxAll)
        return false;
    rx->m_pMidiOut->sendMessageNow (UnitProtocol::paramChange (dc->m_ucModel, index, value));
    return true;
}

//==============================================================================
void EditParamComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    auto* rx = HostAccess::midiReceiver();
    auto* dc = HostAccess::dataCenter();
    // A skipped reload is not made up for here; the controls wait for the next change message.
    if (rx == nullptr || dc == nullptr || rx->m_bRxAll || rx->m_bTxAll)
        return;

    // Knobs and combos are set without notification and their changes run here,
    // at the end of the reload: a report left pending would carry this reload's
    // value past a newer change from the unit and write it back.
    bool knobChanged[kNumKnobs] = {};
    for (const auto& step : kReloadOrder)
    {
        if (step.kind == Kind::comboRow)
        {
            const auto& row = kCombos[step.row];
            auto* combo = this->*row.field;
            const int id = typeByte (*dc, row.index) + 1;
            // A type without an item leaves the combo at its old choice instead of blanking it.
            if (combo->indexOfItemId (id) >= 0)
                combo->setSelectedId (id, juce::dontSendNotification);
        }
        else
        {
            const auto& row = kKnobs[step.row];
            auto* knob = this->*row.knob;
            // The limit comes from the type in the data model, not from the combo, so it holds
            // even when the combo has no item for that type.
            if (row.clip != nullptr)
                knob->m_iMaxValue = (dc->*row.clip) ((unsigned char) typeByte (*dc, row.typeIndex), 30);
            // Compares what the knob holds before and after, not the stored byte: a knob already
            // at the top of its range stays there for a larger byte, counts as unchanged, and the
            // byte is not written over.
            const int before = (int) knob->getValue();
            knob->setValue ((double) valueByte (*dc, row.index), false, false);
            knobChanged[step.row] = (int) knob->getValue() != before;
        }
    }

    // Bit n belongs to switch row n: 0x05 turns on DYNAMICS and CABINET. A switch that changes
    // runs buttonClicked() at once; it writes back the bit just read, so byte 11 keeps its value,
    // but it may also send the byte and wait.
    for (int bit = 0; bit < kNumSwitches; ++bit)
        (this->*kSwitches[bit].field)->setToggleState (((dc->getEditBuf()[11] >> bit) & 1) != 0, juce::sendNotification);

    // Follows the knob loop, since textForStored() reads the new maxima.
    for (int i = 0; i < kNumKnobs; ++i)
        (this->*kKnobs[i].field)->setText (textForStored (i, valueByte (*dc, kKnobs[i].index)), true);

    // Each moved knob stores and sends the value it really took, so a stored value beyond its
    // range is replaced in the data model too.
    for (const auto& step : kReloadOrder)
        if (step.kind == Kind::knobRow && knobChanged[step.row])
            sliderValueChanged (this->*kKnobs[step.row].knob);

    repaint();
}

void EditParamComponent::textEditorTextChanged (juce::TextEditor&)
{
}

void EditParamComponent::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    m_iLastEditorID = (int) getEditorID (editor);
    const int row = knobRowOfEditor ((juce::uint32) m_iLastEditorID);
    if (row < 0)
        return;
    // Only the knob is set here; its change message then leads to sliderValueChanged(), which
    // rewrites the field, stores and sends. Text that resolves to the knob's present value brings
    // no change message, so the field keeps the typed text until it loses focus.
    const int v = m_pDispCenter->getZREditVal (kKnobs[row].index, editor.getText());
    (this->*kKnobs[row].knob)->setValue ((double) v, true, false);
}

void EditParamComponent::textEditorEscapeKeyPressed (juce::TextEditor&)
{
}

void EditParamComponent::textEditorFocusLost (juce::TextEditor& editor)
{
    // Typed text that was not confirmed with Return is lost here: the field is refilled from the
    // knob.
    m_iLastEditorID = (int) getEditorID (editor);
    const int row = knobRowOfEditor ((juce::uint32) m_iLastEditorID);
    if (row < 0)
        return;
    // A knob left above a lowered maximum is drawn at its maximum: show that value.
    const auto* knob = this->*kKnobs[row].knob;
    const int w = std::min ((int) knob->getValue(), knob->m_iMaxValue);
    editor.setText (m_pDispCenter->getZRDispVal (kKnobs[row].index, w), true);
}

void EditParamComponent::buttonClicked (juce::Button* button)
{
    auto* dc = HostAccess::dataCenter();
    for (int bit = 0; bit < kNumSwitches; ++bit)
    {
        if (button != this->*kSwitches[bit].field || dc == nullptr)
            continue;
        // The whole byte goes to the unit, so the bits of the other switches must survive. With
        // 0x03 stored, switching on DELAY, bit 4, gives 0x13.
        unsigned char byte = dc->getEditBuf()[11];
        if (button->getToggleState())
            byte = (unsigned char) (byte | (1 << bit));
        else
            byte = (unsigned char) (byte & ~(1 << bit));
        dc->getEditBuf()[11] = byte;
        // The pause follows only a byte that was really sent. A type sent right after this, as
        // from comboBoxChanged(), therefore goes out after the wait.
        if (sendParam (11, byte))
            Pause::wait (100);
        return;
    }
}

void EditParamComponent::sliderValueChanged (juce::Slider* slider)
{
    const int row = knobRowOf (slider);
    if (row < 0)
        return;
    const int index = kKnobs[row].index;
    auto* knob = this->*kKnobs[row].knob;

    // Drops a fraction. A Slider takes an equal value as no change, so a whole number does not
    // call this handler again and the chain ends.
    knob->setValue ((double) (int) knob->getValue(), true, false);
    // Read again: whichever listener ran first, the value here is within the maximum.
    const int w = (int) knob->getValue();
    (this->*kKnobs[row].field)->setText (m_pDispCenter->getZRDispVal (index, w), true);
    // The value is kept in the data model even when sendParam() cannot send it.
    if (auto* dc = HostAccess::dataCenter())
        dc->setFxValue (index, w);
    sendParam (index, w);
}

void EditParamComponent::comboBoxChanged (juce::ComboBox* comboBox)
{
    auto* dc = HostAccess::dataCenter();
    for (int k = 0; k < kNumCombos && dc != nullptr; ++k)
    {
        const auto& row = kCombos[k];
        if (comboBox != this->*row.field)
            continue;
        // Id 1 gives type 0; with nothing selected, id 0 gives -1, which the mask turns into 255.
        const int t = (comboBox->getSelectedId() - 1) & 0xff;
        // No change of type: neither the switch nor the unit is touched, and only the repaint
        // below follows.
        if (t == typeByte (*dc, row.index))
            break;

        (this->*kSwitches[k].field)->setToggleState (true, juce::sendNotification);
        // Picking a type has just switched the block on. If it was off, buttonClicked() has
        // already stored byte 11 and tried to send it, so the unit hears of the switch before the
        // type.
        dc->setFxType (row.index, t);
        for (int dependent : row.dependents)
        {
            if (dependent < 0)
                continue;
            // The new maximum comes before the text, which may be limited by it. The knob's own
            // value is left alone here.
            const auto& knobRow = kKnobs[dependent];
            if (knobRow.clip != nullptr)
                (this->*knobRow.knob)->m_iMaxValue = (dc->*knobRow.clip) ((unsigned char) typeByte (*dc, row.index), 30);
            (this->*knobRow.field)->setText (textForStored (dependent, valueByte (*dc, knobRow.index)), true);
        }
        sendParam (row.index, t);
        break;
    }
    // Captions over the amp knobs depend on the amp type, and paint() picks them.
    repaint();
}
