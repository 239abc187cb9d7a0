/*
 * Shows the current program's name, number and category and writes the user's edits of name and
 * category back. A change message from the pick broadcaster reloads the fields from the data
 * model, or shows a bulk transfer's progress instead. Typing goes to the edit buffer's name at
 * once; Return also updates the device list and sends the whole program, while a category choice
 * sends a single parameter change. Name reports arrive later than the edit, so each reload records
 * the data model's load counter and a name report is taken only while that counter still matches.
 */
#include "PGNameEditComponent.h"

#include "CProgNameTable.h"
#include "DataCenter.h"
#include "HostAccess.h"
#include "MidiReceiver.h"
#include "NameCode.h"
#include "UnitProtocol.h"

namespace
{
    constexpr int kCategoryIndex = 10;   // parameter index and program byte of the category
    constexpr int kNumUserProgs = DataCenter::kNumUserProgs;

    struct Bounds
    {
        int x, y, w, h;
    };

    // Name field, number field, category combo.
    constexpr Bounds kNameBounds { 52, 0, 186, 40 };
    constexpr Bounds kNumBounds { 0, 0, 54, 40 };
    constexpr Bounds kCategoryBounds { 242, 18, 48, 16 };
    constexpr Bounds kCaptionBounds { 240, 0, 54, 17 };

    const char* const kCategoryItems[] = { "[G]", "[B]", "[-]" };

    void place (juce::Component& c, const Bounds& b)
    {
        c.setBounds (b.x, b.y, b.w, b.h);
    }

    juce::Font fieldFont()
    {
        return juce::Font ("Arial", 22.0f, juce::Font::plain);
    }

    // Guards the device list calls and the index into m_bProgChanged: a negative number or one
    // from kNumUserProgs up is refused, and such a program's edits stay in the edit buffer and the
    // messages sent.
    bool isUserProgram (int progNo)
    {
        return juce::isPositiveAndBelow (progNo, kNumUserProgs);
    }
}

PGNameEditComponent::PGNameEditComponent()
{
    m_PGNameBox = new juce::TextEditor ("PGNameBox");
    addAndMakeVisible (m_PGNameBox);
    m_PGNameBox->setMultiLine (false);
    m_PGNameBox->setReturnKeyStartsNewLine (false);
    m_PGNameBox->setReadOnly (false);
    m_PGNameBox->setScrollbarsShown (false);
    m_PGNameBox->setCaretVisible (true);
    m_PGNameBox->setPopupMenuEnabled (false);
    m_PGNameBox->setInputRestrictions (NameCode::kNameLength, {});
    m_PGNameBox->setFont (fieldFont());
    m_PGNameBox->setColour (juce::TextEditor::textColourId, juce::Colour (0xfffcfcfc));
    m_PGNameBox->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x009fc8d0));
    m_PGNameBox->setColour (juce::TextEditor::highlightColourId, juce::Colour (0x55111188));
    m_PGNameBox->setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00ffffff));
    m_PGNameBox->setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00ffffff));
    m_PGNameBox->setColour (juce::CaretComponent::caretColourId, juce::Colours::white);
    m_PGNameBox->setText (" TALISMA ");
    m_nameText.referTo (m_PGNameBox->getTextValue());
    // Added after the initial text is set, so that this text is not reported as an edit.
    m_PGNameBox->addListener (this);

    m_PGNumEdit = new juce::TextEditor ("PGNumEdit");
    addAndMakeVisible (m_PGNumEdit);
    m_PGNumEdit->setMultiLine (false);
    m_PGNumEdit->setReturnKeyStartsNewLine (false);
    m_PGNumEdit->setScrollbarsShown (false);
    m_PGNumEdit->setCaretVisible (true);
    m_PGNumEdit->setPopupMenuEnabled (false);
    m_PGNumEdit->setReadOnly (true);
    m_PGNumEdit->setFont (fieldFont());
    m_PGNumEdit->setColour (juce::TextEditor::textColourId, juce::Colours::white);
    m_PGNumEdit->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00ffffff));
    m_PGNumEdit->setColour (juce::TextEditor::highlightColourId, juce::Colour (0x3affffff));
    m_PGNumEdit->setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
    m_PGNumEdit->setColour (juce::CaretComponent::caretColourId, juce::Colour (0xfff0f0f0));
    m_PGNumEdit->setText ("000");

    m_ZRCategory = new juce::ComboBox ("m_ZRCategory");
    addAndMakeVisible (m_ZRCategory);
    m_ZRCategory->setEditableText (false);
    m_ZRCategory->setJustificationType (juce::Justification::centredLeft);
    m_ZRCategory->setTextWhenNothingSelected ({});
    m_ZRCategory->setTextWhenNoChoicesAvailable ("(no choices)");
    m_ZRCategory->setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x00505050));
    m_ZRCategory->setColour (juce::ComboBox::textColourId, juce::Colours::ivory);
    m_ZRCategory->setColour (juce::ComboBox::buttonColourId, juce::Colour (0x11505050));
    // Ids start at 1 because a combo box keeps 0 for "nothing selected"; a category byte is
    // therefore the item's id minus 1.
    for (int i = 0; i < (int) std::size (kCategoryItems); ++i)
        m_ZRCategory->addItem (kCategoryItems[i], i + 1);
    m_ZRCategory->addListener (this);

    // Calls resized() at once, which dereferences all three fields, so they must exist by now.
    setSize (294, 40);

    if (auto* picks = HostAccess::progPickBroadcaster())
        picks->addChangeListener (this);
}

// Leaves the broadcaster before the fields go, since a reload would write to them.
PGNameEditComponent::~PGNameEditComponent()
{
    if (auto* picks = HostAccess::progPickBroadcaster())
        picks->removeChangeListener (this);

    delete m_PGNameBox;
    m_PGNameBox = nullptr;
    delete m_PGNumEdit;
    m_PGNumEdit = nullptr;
    delete m_ZRCategory;
    m_ZRCategory = nullptr;
}

void PGNameEditComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::beige);
    g.setFont (juce::Font (13.0f, juce::Font::plain));
    g.drawText ("Category", kCaptionBounds.x, kCaptionBounds.y, kCaptionBounds.w, kCaptionBounds.h,
                juce::Justification::centredLeft, true);
}

bool PGNameEditComponent::keyPressed (const juce::KeyPress&)
{
    // Not consumed, so the key goes on to the parent component.
    return false;
}

void PGNameEditComponent::resized()
{
    place (*m_PGNameBox, kNameBounds);
    place (*m_PGNumEdit, kNumBounds);
    place (*m_ZRCategory, kCategoryBounds);
}

void PGNameEditComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    auto* dc = HostAccess::dataCenter();
    auto* rx = HostAccess::midiReceiver();
    if (dc == nullptr)
        return;

    // A reload sets the fields without a report: the texts are the data model's own.
    m_iLoadsShown = dc->m_iEditBufLoads;
    // Tested before the saved flag below, so progress shows whatever state the edit buffer is in.
    // Transfer index 7 reads "007".
    if (rx != nullptr && (rx->m_bRxAll || rx->m_bTxAll))
    {
        m_PGNumEdit->setText (juce::String::formatted ("%03d", rx->m_iTransferIndex), false);
        m_PGNameBox->setText (rx->m_bRxAll ? "RECEIVED..." : "TRANSMIT...", false);
        return;
    }

    if (dc->m_bEditBufSaved)
        return;

    m_PGNameBox->setText (dc->getCurProgName(), false);
    m_PGNumEdit->setText (juce::String::formatted ("%03d", dc->m_iSelProgNo), false);

    // An id without an item leaves the selection as it is. A changed selection
    // is taken here, for the program current now: a report left pending would
    // reach the panel after a newer program from the unit and give it this
    // category. So only the user's own choice reaches comboBoxChanged.
    const int id = dc->getEditBuf()[kCategoryIndex] + 1;
    // Category byte 1 gives id 2, "[B]"; byte 7 gives id 8, which has no item, and the combo stays
    // as it was.
    if (m_ZRCategory->indexOfItemId (id) >= 0 && m_ZRCategory->getSelectedId() != id)
    {
        m_ZRCategory->setSelectedId (id, juce::dontSendNotification);
        takeCategory();
    }
}

// A text editor posts its change reports, so one can arrive after another program was loaded. If
// the fields were filled at counter 4 and the data model now stands at 5, the text belongs to the
// old program and must not rename the new one.
bool PGNameEditComponent::isReportForThisProgram() const
{
    auto* dc = HostAccess::dataCenter();
    return dc != nullptr && dc->m_iEditBufLoads == m_iLoadsShown;
}

void PGNameEditComponent::textEditorTextChanged (juce::TextEditor&)
{
    if (! isReportForThisProgram())
        return;
    const auto upper = m_PGNameBox->getText().toUpperCase();
    // Typed "Ab" becomes "AB", which raises one more report; that one finds the text already in
    // capitals, setText does nothing for equal text, and the chain ends.
    m_PGNameBox->setText (upper, true);
    if (auto* dc = HostAccess::dataCenter())
        dc->setCurProgName (upper);
}

// Commits the name: the edit buffer gets it padded with spaces to the full length, the device list
// gets the field's text unpadded.
void PGNameEditComponent::textEditorReturnKeyPressed (juce::TextEditor&)
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr || ! isReportForThisProgram())
        return;

    const auto name = m_PGNameBox->getText().substring (0, NameCode::kNameLength);
    m_PGNameBox->setText (name, true);
    dc->setCurProgName (name.paddedRight (' ', NameCode::kNameLength));

    const int progNo = dc->m_iCurProgNo;
    if (isUserProgram (progNo))
    {
        if (auto* list = HostAccess::deviceList())
            list->setDispProgName (progNo, m_PGNameBox->getText());
        if (! dc->m_bEditBufSaved)
            dc->m_bProgChanged[progNo] = true;
    }

    // Sent for any program number, not just the user programs handled above.
    if (auto* rx = HostAccess::midiReceiver())
        rx->sendCurProgDump();
}

void PGNameEditComponent::textEditorEscapeKeyPressed (juce::TextEditor&)
{
}

// Puts the data model's name back, dropping text it never took, such as an edit refused as
// belonging to an earlier program.
void PGNameEditComponent::textEditorFocusLost (juce::TextEditor&)
{
    if (auto* dc = HostAccess::dataCenter())
        m_PGNameBox->setText (dc->getCurProgName(), true);
}

void PGNameEditComponent::comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged)
{
    if (comboBoxThatHasChanged == m_ZRCategory)
        takeCategory();
}

// Shared by the user's choice and the reload, which must set the combo first because the value is
// read from its selection. Item "[-]" has id 3 and stores byte 2.
void PGNameEditComponent::takeCategory()
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr)
        return;

    const auto c = (unsigned char) (m_ZRCategory->getSelectedId() - 1);
    dc->getEditBuf()[kCategoryIndex] = c;

    const int progNo = dc->m_iCurProgNo;
    if (isUserProgram (progNo))
    {
        if (auto* list = HostAccess::deviceList())
        {
            // Compared before the list is overwritten below, or the two would never differ. A
            // reload that brings the category the list already holds thus leaves the program
            // unmarked.
            if (list->getProgCategory (progNo) != c && ! dc->m_bEditBufSaved)
                dc->m_bProgChanged[progNo] = true;
            list->setProgCategory (progNo, c);
        }
    }

    auto* rx = HostAccess::midiReceiver();
    // Held back while a bulk receive runs or no output is open; the edit buffer and the list keep
    // the new category either way.
    if (rx != nullptr && ! rx->m_bRxAll && rx->m_pMidiOut != nullptr)
        rx->m_pMidiOut->sendMessageNow (UnitProtocol::paramChange (dc->m_ucModel, kCategoryIndex, c));
}
