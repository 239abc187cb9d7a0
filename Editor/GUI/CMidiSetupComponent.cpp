/*
 * Lets the user choose the MIDI input and output and hands them to the device link. The
 * constructor reads the port names once, fills both combos and preselects a port in each, whose
 * change message arrives later and opens it. Until OK, a chosen input delivers to this dialog,
 * while a chosen output is opened by the link. OK closes the dialog, has the link open both ports
 * and sends the device inquiry.
 */
#include "CMidiSetupComponent.h"

#include "DataCenter.h"
#include "DialogOkButton.h"
#include "HostAccess.h"
#include "MidiPortBackend.h"
#include "MidiPortByName.h"
#include "MidiPortPreselection.h"
#include "MidiReceiver.h"
#include "TransferCommands.h"

namespace
{
    constexpr int kWidth = 320;
    constexpr int kHeight = 170;
    constexpr int kFadeOutMs = 250;

    struct Caption
    {
        const char* text;
        const char* fontName;   // null: the framework's default sans-serif
        float height;
        int style;
        int x, y, w, h;
    };

    const Caption kCaptions[] = {
        { "MIDI In :", "Arial", 13.0f, juce::Font::plain, 24, 46, 56, 24 },
        { "MIDI Out:", nullptr, 13.0f, juce::Font::plain, 24, 80, 56, 24 },
        { "MIDI Setup", "Arial", 15.0f, juce::Font::bold, 24, 14, 72, 24 },
    };

    juce::Font fontOf (const Caption& c)
    {
        return c.fontName != nullptr ? juce::Font (c.fontName, c.height, c.style) : juce::Font (c.height, c.style);
    }

    juce::ComboBox* makePortCombo (const char* name, const juce::StringArray& portNames)
    {
        auto* combo = new juce::ComboBox (name);
        combo->setEditableText (false);
        combo->setJustificationType (juce::Justification::centredLeft);
        combo->setTextWhenNothingSelected ({});
        combo->setTextWhenNoChoicesAvailable ("(no choices)");
        // Ids start at 1 because a combo box reserves 0 for no selection: port 0 gets id 1.
        for (int i = 0; i < portNames.size(); ++i)
            combo->addItem (portNames[i], i + 1);
        return combo;
    }

    // The unit's port, else the first; nothing without ports. The change reaches the dialog later.
    void preselect (juce::ComboBox& combo, const juce::StringArray& portNames)
    {
        const int position = MidiPortPreselection::findPreselectedPort (portNames);
        // Asynchronous, so comboBoxChanged() runs only after the constructor has returned; a
        // negative position leaves the combo blank.
        if (position >= 0)
            combo.setSelectedId (position + 1, juce::sendNotificationAsync);
    }
}

CMidiSetupComponent::CMidiSetupComponent()
{
    m_ButtonOK = DialogOkButton::create (*this);
    m_ButtonOK->setExplicitFocusOrder (1);

    auto& backend = MidiPortBackend::get();
    m_MidiInNames = backend.getInputNames();
    m_MidiOutNames = backend.getOutputNames();

    m_MidiInDevice = makePortCombo ("MidiInDevice", m_MidiInNames);
    addAndMakeVisible (m_MidiInDevice);
    m_MidiInDevice->addListener (this);

    m_MidiOutDevice = makePortCombo ("MidiOutDevice", m_MidiOutNames);
    addAndMakeVisible (m_MidiOutDevice);
    m_MidiOutDevice->addListener (this);

    // setSize() calls resized() at once, and that uses the button and both combos, so they must
    // exist by now.
    setSize (kWidth, kHeight);
    // Stays set until OK is pressed; while it is set, Escape does not close the dialog.
    m_bFirstSetup = true;

    preselect (*m_MidiInDevice, m_MidiInNames);
    preselect (*m_MidiOutDevice, m_MidiOutNames);
}

CMidiSetupComponent::~CMidiSetupComponent()
{
    delete m_ButtonOK;
    m_ButtonOK = nullptr;
    delete m_MidiInDevice;
    m_MidiInDevice = nullptr;
    delete m_MidiOutDevice;
    m_MidiOutDevice = nullptr;
}

void CMidiSetupComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffd8d8d8));

    // Radial: the light colour at (24, 16) turns into the darker one over about 165 pixels, the
    // distance to (176, 80), and stays dark beyond.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe9e9e9), 24.0f, 16.0f,
                                             juce::Colour (0xffa1a1a1), 176.0f, 80.0f, true));
    g.fillRect (0, 0, kWidth, kHeight);

    g.setGradientFill (juce::ColourGradient (juce::Colours::dimgrey, 288.0f, 136.0f,
                                             juce::Colour (0xffafafaf), 264.0f, 112.0f, false));
    g.drawRect (0, 0, kWidth, kHeight, 5);

    g.setColour (juce::Colours::black);
    for (auto& c : kCaptions)
    {
        g.setFont (fontOf (c));
        g.drawText (c.text, c.x, c.y, c.w, c.h, juce::Justification::centredLeft, true);
    }
}

bool CMidiSetupComponent::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! m_bFirstSetup)
        close();
    // False even when Escape closed the dialog, so the key press can still be handled further up.
    return false;
}

void CMidiSetupComponent::resized()
{
    m_ButtonOK->setBounds (114, 124, 96, 24);
    m_MidiInDevice->setBounds (88, 48, 208, 20);
    m_MidiOutDevice->setBounds (88, 82, 208, 20);
}

// takeInput() makes the dialog the receiver of the input it opens, so those messages end here
// unused.
void CMidiSetupComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&)
{
}

void CMidiSetupComponent::buttonClicked (juce::Button* button)
{
    if (button != m_ButtonOK)
        return;

    // The dialog leaves its modal state before confirmReceive() may ask its question; the combos
    // can still be read below.
    close();
    m_bFirstSetup = false;
    if (auto* rx = HostAccess::midiReceiver())
    {
        // The unit's answer receives all its programs over the list: over changed
        // programs only once the user agreed, as the Receive command asks.
        auto* dc = HostAccess::dataCenter();
        // Decided before the ports open and the inquiry goes out, so the flag is in place when the
        // answer comes. The user is asked only when a data model exists and a program is changed;
        // otherwise the flag is true at once. A refusal clears the flag, but the ports still open
        // and the inquiry is still sent.
        rx->m_bRxAllOnIdentityReply = dc == nullptr || ! dc->isAnyProgChanged() || TransferCommands::confirmReceive();
        rx->openMIDIInPort (inputPositionNow());
        rx->openMIDIOutPort (outputPositionNow());
        rx->sendDevInqRequest();
    }
}

void CMidiSetupComponent::comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged)
{
    if (comboBoxThatHasChanged == m_MidiInDevice)
        takeInput (inputPositionNow());
    else if (comboBoxThatHasChanged == m_MidiOutDevice)
        if (auto* rx = HostAccess::midiReceiver())
            rx->openMIDIOutPort (outputPositionNow());
}

// The lists were read once; the port a combo shows is looked up by its name
// among the system's ports of this moment.
int CMidiSetupComponent::inputPositionNow()
{
    // Id 3 stands for position 2 in the stored names; with nothing selected, id 0 gives -1.
    return MidiPortByName::findNow (m_MidiInNames, m_MidiInDevice->getSelectedId() - 1,
                                    MidiPortBackend::get().getInputNames());
}

int CMidiSetupComponent::outputPositionNow()
{
    return MidiPortByName::findNow (m_MidiOutNames, m_MidiOutDevice->getSelectedId() - 1,
                                    MidiPortBackend::get().getOutputNames());
}

void CMidiSetupComponent::close()
{
    juce::Desktop::getInstance().getAnimator().fadeOut (this, kFadeOutMs);
    exitModalState (0);
}

// As the device link reopens its own input: the old one is stopped, which
// waits for a delivery in progress, before it is deleted and the new one opens.
void CMidiSetupComponent::takeInput (int index)
{
    auto* rx = HostAccess::midiReceiver();
    if (rx == nullptr)
        return;

    if (rx->m_pMidiIn != nullptr)
    {
        rx->m_pMidiIn->stop();
        delete rx->m_pMidiIn;
        rx->m_pMidiIn = nullptr;
    }
    rx->m_pMidiIn = MidiPortBackend::get().openInput (index, this);
    // When no input opens, the pointer stays null and the next call has nothing to stop.
    if (rx->m_pMidiIn != nullptr)
        rx->m_pMidiIn->start();
}
