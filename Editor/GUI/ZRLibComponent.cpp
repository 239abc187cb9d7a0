#include "ZRLibComponent.h"

#include "CProgNameTable.h"
#include "CProgNameTable2.h"

ZRLibComponent::ZRLibComponent()
{
    m_ListRAM = new CProgNameTable();
    addAndMakeVisible (m_ListRAM);
    m_ListRAM->setName ("ZRListRAM");

    m_ListROM = new CProgNameTable2();
    addAndMakeVisible (m_ListROM);
    m_ListROM->setName ("ZRListROM");

    m_ButtonRx = addButton ("m_ButtonRx", "Receive All", false);
    m_ButtonTx = addButton ("m_ButtonTx", "Transmit All", false);
    m_ButtonOpen = addButton ("m_ButtonOpen", "Open File", true);
    m_ButtonSave = addButton ("m_ButtonSave", "Save As...", true);

    setSize (800, 600);

    // The lists size their rows from the bounds they have just been given.
    m_ListRAM->initialize();
    m_ListROM->initialize();
}

ZRLibComponent::~ZRLibComponent()
{
    delete m_ListRAM;
    m_ListRAM = nullptr;
    delete m_ListROM;
    m_ListROM = nullptr;
    delete m_ButtonRx;
    m_ButtonRx = nullptr;
    delete m_ButtonTx;
    m_ButtonTx = nullptr;
    delete m_ButtonOpen;
    m_ButtonOpen = nullptr;
    delete m_ButtonSave;
    m_ButtonSave = nullptr;
}

juce::TextButton* ZRLibComponent::addButton (const juce::String& name, const juce::String& text, bool enabled)
{
    auto* button = new juce::TextButton (name);
    addAndMakeVisible (button);
    button->setButtonText (text);
    button->setTooltip ({});
    button->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    button->setColour (juce::TextButton::buttonColourId, juce::Colour (enabled ? kButtonColourOn : kButtonColourOff));
    button->addListener (this);
    button->setEnabled (enabled);
    return button;
}

void ZRLibComponent::mouseDown (const juce::MouseEvent&) {}
void ZRLibComponent::mouseDrag (const juce::MouseEvent&) {}
void ZRLibComponent::mouseUp (const juce::MouseEvent&) {}

bool ZRLibComponent::keyPressed (const juce::KeyPress&)
{
    return false;
}

void ZRLibComponent::resized()
{
    m_ListRAM->setBounds (86, 210, 265, 316);
    m_ListROM->setBounds (361, 210, 265, 316);
    m_ButtonOpen->setBounds (640, 336, 80, 30);
    m_ButtonSave->setBounds (640, 384, 80, 30);
    m_ButtonTx->setBounds (640, 432, 80, 30);
    m_ButtonRx->setBounds (640, 480, 80, 30);
}

void ZRLibComponent::setTxRxEnable (bool enable)
{
    const juce::Colour colour (enable ? kButtonColourOn : kButtonColourOff);
    for (auto* button : { m_ButtonTx, m_ButtonRx })
    {
        button->setEnabled (enable);
        button->setColour (juce::TextButton::buttonColourId, colour);
    }
}

void ZRLibComponent::buttonClicked (juce::Button* button)
{
    if (button == m_ButtonRx)
        receiveAllClicked();
    else if (button == m_ButtonTx)
        transmitAllClicked();
    else if (button == m_ButtonOpen)
        openFileClicked();
    else if (button == m_ButtonSave)
        saveAsClicked();
}

// The commands behind the buttons live in the ActionManager; until they are
// there, a click does nothing.
void ZRLibComponent::receiveAllClicked() {}
void ZRLibComponent::transmitAllClicked() {}
void ZRLibComponent::openFileClicked() {}
void ZRLibComponent::saveAsClicked() {}
