/*
 * Lays out the two program lists and four buttons over a background picture and passes the user's
 * requests on. Button clicks go to the action manager, which carries out the transfers and file
 * commands; dropped files are checked here and read one at a time into the ROM list's slots.
 * Transmit and receive stay disabled until setTxRxEnable turns them on, while the file buttons
 * work from the start.
 */
#include "ZRLibComponent.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "CVMXResource.h"
#include "HostAccess.h"
#include "LibraryFileCommands.h"
#include "Prompt.h"

#include <memory>
#include <utility>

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

    // Runs resized at once, which uses both lists and all four buttons, so this must follow their
    // creation.
    setSize (800, 600);

    // The lists size their rows from the bounds they have just been given.
    m_ListRAM->initialize();
    m_ListROM->initialize();
}

ZRLibComponent::~ZRLibComponent()
{
    // The member is null before the delete begins, so nothing that runs during it can find the old
    // pointer there.
    delete std::exchange (m_ListRAM, nullptr);
    delete std::exchange (m_ListROM, nullptr);
    delete std::exchange (m_ButtonRx, nullptr);
    delete std::exchange (m_ButtonTx, nullptr);
    delete std::exchange (m_ButtonOpen, nullptr);
    delete std::exchange (m_ButtonSave, nullptr);
}

// The panel becomes the button's parent and listener, but a JUCE parent doesn't delete its
// children: the caller keeps the pointer and the destructor frees it.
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

void ZRLibComponent::paint (juce::Graphics& g)
{
    auto* loader = CVMXSingleton<CVMXResource>::sm_pInstance;
    // The picture is loaded for each paint and freed at the end of it. Without a loader or a
    // picture, nothing is drawn.
    std::unique_ptr<juce::Image> background (loader != nullptr ? loader->LoadImage ("ZRLibBG", "png") : nullptr);
    if (background != nullptr)
        g.drawImageAt (*background, 0, -3);
}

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
        // The colour is set along with the state, using the same pair as addButton, so both
        // buttons look as they did when created in that state.
        button->setColour (juce::TextButton::buttonColourId, colour);
    }
}

void ZRLibComponent::buttonClicked (juce::Button* button)
{
    auto* actions = HostAccess::actionManager();
    // Without an action manager a click has no effect.
    if (actions == nullptr)
        return;

    if (button == m_ButtonRx)
    {
        actions->executeRxProg();
    }
    else if (button == m_ButtonTx)
    {
        actions->executeTxProg (true, false);
    }
    else if (button == m_ButtonOpen)
    {
        actions->executeFileOpen();
    }
    else if (button == m_ButtonSave)
    {
        actions->executeFileSave();
    }
}

bool ZRLibComponent::isInterestedInFileDrag (const juce::StringArray&)
{
    // Takes any drag, whatever it holds; the checks on number and type wait until the drop.
    return true;
}

void ZRLibComponent::filesDropped (const juce::StringArray& files, int, int)
{
    // Every dropped item counts toward the three slots, folders included.
    if (files.size() + m_ListROM->m_iFileCount >= 4)
    {
        // With a file count of 2, dropping two more makes 4 and refuses the whole drop before
        // anything is read; dropping one makes 3 and goes on.
        Prompt::show (Prompt::Icon::warning, "File Open Error:", "Can't open more than 3 files.", { "  OK  " });
        return;
    }

    for (const auto& path : files)
    {
        const juce::File file (path);
        // Folders and paths that no longer exist are passed over without a message, and the rest
        // of the drop goes on.
        if (! file.existsAsFile())
            continue;

        // The comparison heeds case, so ".ZLF" is refused too. The return ends the drop here:
        // files ahead of this one have already been handed over for reading, and those after it
        // are not looked at.
        if (file.getFileExtension() != ".zlf")
        {
            Prompt::show (Prompt::Icon::warning, "File Open Error:", "It's not a .zlf file.", { "  OK  " });
            return;
        }

        LibraryFileCommands::readIntoNextSlot (file, *m_ListROM, LibraryFileCommands::Append::whenOpened);
    }
}
