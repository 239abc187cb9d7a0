/*
 * Builds the program's main panel and switches between its library page and its editor page. The
 * constructor creates the children, subscribes the editor and name panels to the MIDI receiver,
 * wires commands, menus and keys to the action manager, then reads the start-up file and opens the
 * MIDI setup. The receiver and the command objects hold raw pointers into this component, so the
 * destructor undoes those links before it deletes anything. Page clicks flip visibility and record
 * the page in the data center when there is one.
 */
#include "MainComponent.h"

#include "ActionManager.h"
#include "CAboutDialogComponent.h"
#include "CMidiSetupComponent.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "EditParamComponent.h"
#include "HostAccess.h"
#include "LibraryFileCommands.h"
#include "MenuBarManager.h"
#include "MidiReceiver.h"
#include "PGNameEditComponent.h"
#include "ZRLibComponent.h"

#include <utility>

MainComponent::MainComponent()
{
    m_pEditParamComponent = new EditParamComponent();
    addAndMakeVisible (m_pEditParamComponent);
    m_pLibComponent = new ZRLibComponent();
    addAndMakeVisible (m_pLibComponent);
    m_pPGNameEditComponent = new PGNameEditComponent();
    addAndMakeVisible (m_pPGNameEditComponent);

    // Added after the two pages, which cover the whole area, so that the buttons lie in front of
    // them and receive the clicks.
    m_ModeButtonEditor = addPageButton ("m_ModeButtonEditor");
    m_ModeButtonPGList = addPageButton ("m_ModeButtonPGList");

    // Calls resized() at once, which uses the three panels and both buttons, so they must exist by
    // now. The dialogs below are centred on this size.
    setSize (800, 578);

    // Added hidden. Centring 480 x 200 in 800 x 578 puts it at x = 400 - 240 = 160, y = 289 - 100
    // = 189.
    m_pAboutDialogComponent = new CAboutDialogComponent();
    addChildComponent (m_pAboutDialogComponent);
    m_pAboutDialogComponent->centreWithSize (480, 200);
    m_pMidiSetupComponent = new CMidiSetupComponent();
    addChildComponent (m_pMidiSetupComponent);
    m_pMidiSetupComponent->centreWithSize (320, 168);

    auto* receiver = HostAccess::midiReceiver();
    if (receiver != nullptr)
    {
        receiver->addChangeListener (m_pEditParamComponent);
        receiver->addChangeListener (m_pPGNameEditComponent);
    }

    // The message is queued, so listeners hear of it from the message loop and not inside this
    // call.
    if (auto* picked = HostAccess::progPickBroadcaster())
        picked->sendChangeMessage();

    m_pCommandManager = new juce::ApplicationCommandManager();
    m_pActionManager = new ActionManager();
    m_pMenuBarManager = new MenuBarManager (m_pCommandManager);

    // Registering the commands also gives the key mappings their default keys, which the key
    // listener added below then serves.
    m_pCommandManager->registerAllCommandsForTarget (m_pActionManager);
    m_pMenuBarManager->setApplicationCommandManagerToWatch (m_pCommandManager);
#if JUCE_MAC
    juce::MenuBarModel::setMacMainMenu (m_pMenuBarManager);
#endif
    addKeyListener (m_pCommandManager->getKeyMappings());

    // The action manager gets its tables and dialogs before menus are enabled and before the setup
    // dialog is opened through it.
    m_pActionManager->setProgNameTable (m_pLibComponent->m_ListRAM);
    m_pActionManager->setProgNameTable2 (m_pLibComponent->m_ListROM);
    m_pActionManager->setMidiSetupComponent (m_pMidiSetupComponent);
    m_pActionManager->setAboutDialogComponent (m_pAboutDialogComponent);
    m_pActionManager->setMenuEnable (true);

    // The library page is the one shown at start; the editor page waits for its button.
    m_pEditParamComponent->setVisible (false);

    if (receiver != nullptr)
    {
        receiver->m_pLibComponent = m_pLibComponent;
        receiver->m_pActionManager = m_pActionManager;
    }

    readStartupFile();

    m_pActionManager->OpenMidiSetupDialog();
}

MainComponent::~MainComponent()
{
    // The device link is normally gone already (the root object deletes it first);
    // when it is not, it lets go of everything here before it goes.
    if (auto* receiver = HostAccess::midiReceiver())
    {
        receiver->removeChangeListener (m_pEditParamComponent);
        receiver->removeChangeListener (m_pPGNameEditComponent);
        // Cleared only while they still point here, so a registration made by another component
        // stays.
        if (receiver->m_pLibComponent == m_pLibComponent)
            receiver->m_pLibComponent = nullptr;
        if (receiver->m_pActionManager == m_pActionManager)
            receiver->m_pActionManager = nullptr;
    }

    // The menus and the keys let go of the command manager and its target
    // before either is deleted; the window has already let go of the model.
#if JUCE_MAC
    if (juce::MenuBarModel::getMacMainMenu() == m_pMenuBarManager)
        juce::MenuBarModel::setMacMainMenu (nullptr);
#endif
    // The key mappings belong to the command manager, so they must be detached while it still
    // exists.
    removeKeyListener (m_pCommandManager->getKeyMappings());
    m_pMenuBarManager->setApplicationCommandManagerToWatch (nullptr);
    m_pCommandManager->setFirstCommandTarget (nullptr);
    m_pCommandManager->clearCommands();

    // Each member is null before its object is destroyed, so a callback during the deletion finds
    // null and not a dying object. The command manager goes last because the menus and key
    // handling depend on it.
    delete std::exchange (m_pLibComponent, nullptr);
    delete std::exchange (m_pEditParamComponent, nullptr);
    delete std::exchange (m_pPGNameEditComponent, nullptr);
    delete std::exchange (m_ModeButtonEditor, nullptr);
    delete std::exchange (m_ModeButtonPGList, nullptr);
    delete std::exchange (m_pMidiSetupComponent, nullptr);
    delete std::exchange (m_pAboutDialogComponent, nullptr);
    delete std::exchange (m_pMenuBarManager, nullptr);
    delete std::exchange (m_pActionManager, nullptr);
    delete std::exchange (m_pCommandManager, nullptr);
}

// Makes a see-through button to lay over the page artwork; the caller keeps the pointer and the
// destructor deletes it.
juce::TextButton* MainComponent::addPageButton (const juce::String& name)
{
    auto* button = new juce::TextButton (name);
    button->setTooltip ({});
    addAndMakeVisible (button);
    // A TextButton shows its name as its text by default; the blank replaces it.
    button->setButtonText (" ");
    button->addListener (this);
    // Alpha 00 leaves the button's normal state fully transparent.
    button->setColour (juce::TextButton::buttonColourId, juce::Colour (0x00dfdfdf));
    button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff5af2f8));
    button->setColour (juce::TextButton::textColourOffId, juce::Colour (0x75000000));
    return button;
}

// The start-up library file goes into the next free slot (the first, at start).
// A file that cannot be opened is passed over without a word.
void MainComponent::readStartupFile()
{
    LibraryFileCommands::readIntoNextSlot (HostAccess::startupFile(), *m_pLibComponent->m_ListROM,
                                           LibraryFileCommands::Append::whenOpened);
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void MainComponent::resized()
{
    // Positions are fixed pixels and ignore the current size. At a height of 578 the pages' lowest
    // 2 and 14 rows are clipped.
    m_pLibComponent->setBounds (0, 0, 800, 580);
    m_pEditParamComponent->setBounds (0, 0, 800, 592);
    m_pPGNameEditComponent->setBounds (136, 46, 290, 40);
    m_ModeButtonEditor->setBounds (122, 135, 197, 52);
    m_ModeButtonPGList->setBounds (336, 135, 197, 52);
}

void MainComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A main component is no broadcaster: the panel ignores the argument anyway.
    m_pPGNameEditComponent->changeListenerCallback (nullptr);
}

// Passes commands on to the action manager, or to the application object while there is none, as
// before its creation and after its deletion.
juce::ApplicationCommandTarget* MainComponent::getNextCommandTarget()
{
    if (m_pActionManager != nullptr)
        return m_pActionManager;
    return juce::JUCEApplication::getInstance();
}

// Listing no commands makes the command lookup pass over this component and go on to
// getNextCommandTarget().
void MainComponent::getAllCommands (juce::Array<juce::CommandID>&)
{
}

void MainComponent::getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&)
{
}

bool MainComponent::perform (const InvocationInfo&)
{
    return true;
}

void MainComponent::buttonClicked (juce::Button* button)
{
    auto* dc = HostAccess::dataCenter();

    if (button == m_ModeButtonEditor)
    {
        if (dc != nullptr)
            dc->m_iCurPage = 1;
        m_pLibComponent->setVisible (false);
        m_pEditParamComponent->setVisible (true);
        // Reloads the controls from the edit buffer, so the page opens with current values;
        // clicking the button again reloads once more.
        m_pEditParamComponent->changeListenerCallback (nullptr);
    }
    else if (button == m_ModeButtonPGList)
    {
        if (dc != nullptr)
            dc->m_iCurPage = 0;
        m_pEditParamComponent->setVisible (false);
        m_pLibComponent->setVisible (true);
    }
}

// Switches page changes, the library and the name panel together; disabling a panel disables its
// children too. The editor page keeps its own state.
void MainComponent::setEditTabEnable (bool enable)
{
    m_ModeButtonEditor->setEnabled (enable);
    m_ModeButtonPGList->setEnabled (enable);
    m_pLibComponent->setEnabled (enable);
    m_pPGNameEditComponent->setEnabled (enable);
}
