// The main component: its children and their order, the wiring to the
// device link and the commands, the page switch, the start-up file, and
// taking it all down again.

#include "GuiTestSupport.h"

#include "ActionManager.h"
#include "CAboutDialogComponent.h"
#include "CMidiSetupComponent.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "EditParamComponent.h"
#include "Host.h"
#include "MainComponent.h"
#include "MenuBarManager.h"
#include "MidiPortBackend.h"
#include "MidiReceiver.h"
#include "NotificationCounter.h"
#include "PGNameEditComponent.h"
#include "Pause.h"
#include "Prompt.h"
#include "VirtualMidiBackend.h"
#include "ZRLibComponent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
    // Writes a 32-byte header followed by programBytes bytes that count from 0 to 250 over and
    // over. Payload byte i is therefore i % 251, so a test can work out the expected value from
    // the offset alone: offset 6399 holds 124. The period is not a multiple of the 32-byte program
    // size, so the same parameter differs between neighbouring programs.
    juce::File writeLibraryFile (const juce::File& file, int programBytes)
    {
        juce::MemoryBlock bytes;
        bytes.append ("ZLFPROG100", 10);
        // Pads the ten characters of the tag with zeros up to the header size.
        bytes.setSize (32, true);
        for (int i = 0; i < programBytes; ++i)
        {
            const auto b = (juce::uint8) (i % 251);
            bytes.append (&b, 1);
        }
        EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        return file;
    }
}

// Gives a test its own Host on a virtual MIDI backend, with pauses that return at once and prompts
// that are recorded and answered with 0. The main component is left to build(), so that a test can
// first add listeners or name a start-up file.
class MainComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handlers and the backend go in before the host is created, so that anything it does
        // while starting already meets them.
        Pause::setHandler ([] (int) {});
        Prompt::setHandler ([this] (const Prompt::Request& r) { m_prompts.push_back (r); return 0; });
        MidiPortBackend::install (&m_backend);
        m_host = Host::createInstance();
        m_dc = m_host->m_pDataCenter;
        m_dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("MainComponentTest", "");
        ASSERT_TRUE (m_dir.createDirectory());
    }

    void TearDown() override
    {
        // The component goes before the host it was built on, and the backend is uninstalled after
        // the host is gone. The prompt handler captures this fixture, so it has to be cleared
        // before the fixture dies.
        m_main.reset();
        Host::destroyInstance();
        MidiPortBackend::install (nullptr);
        Prompt::setHandler ({});
        Pause::setHandler ({});
        m_dir.deleteRecursively();
    }

    MainComponent& build()
    {
        // The new component is constructed before the assignment frees an old one. A test that
        // builds twice must reset m_main first, or two components share the host for a moment.
        m_main = std::make_unique<MainComponent>();
        return *m_main;
    }

    MidiReceiver& rx() { return *m_host->m_pMidiReceiver; }

    VirtualMidiBackend m_backend;
    std::vector<Prompt::Request> m_prompts;
    Host* m_host = nullptr;
    DataCenter* m_dc = nullptr;
    juce::File m_dir;
    std::unique_ptr<MainComponent> m_main;
};

TEST_F (MainComponentTest, ChildrenInTheirStackingOrderAndBounds)
{
    auto& main = build();
    EXPECT_EQ (800, main.getWidth());
    EXPECT_EQ (578, main.getHeight());

    // Back to front.
    const std::vector<juce::Component*> order {
        main.m_pEditParamComponent, main.m_pLibComponent, main.m_pPGNameEditComponent,
        main.m_ModeButtonEditor, main.m_ModeButtonPGList, main.m_pAboutDialogComponent, main.m_pMidiSetupComponent,
    };
    // The two pages lie at the bottom, so the name editor and the page buttons stay above
    // whichever page shows. The two dialogs come last and lie over everything else.
    ASSERT_EQ ((int) order.size(), main.getNumChildComponents());
    for (int i = 0; i < (int) order.size(); ++i)
        EXPECT_EQ (order[(size_t) i], main.getChildComponent (i)) << "child " << i;

    // The dialogs were centred in 800 x 578: (800 - 480) / 2 = 160 and (578 - 200) / 2 = 189 here,
    // (800 - 320) / 2 = 240 and (578 - 168) / 2 = 205 for the MIDI set-up below. Centring the
    // first again at 1000 x 700 would give 260, 250, so the later sizes show that it is not
    // repeated.
    const struct { juce::Component* child; juce::Rectangle<int> bounds; bool visible; } children[] = {
        { main.m_pLibComponent, { 0, 0, 800, 580 }, true },
        { main.m_pEditParamComponent, { 0, 0, 800, 592 }, false },
        { main.m_pPGNameEditComponent, { 136, 46, 290, 40 }, true },
        { main.m_ModeButtonEditor, { 122, 135, 197, 52 }, true },
        { main.m_ModeButtonPGList, { 336, 135, 197, 52 }, true },
        { main.m_pAboutDialogComponent, { 160, 189, 480, 200 }, false },   // centred at 480 x 200
    };
    // The bounds are fixed, whatever the component's own size.
    for (auto size : { juce::Point<int> (800, 578), juce::Point<int> (1000, 700), juce::Point<int> (400, 300) })
    {
        main.setSize (size.x, size.y);
        for (const auto& c : children)
        {
            SCOPED_TRACE (c.child->getName() + " at " + size.toString());
            EXPECT_EQ (c.bounds, c.child->getBounds());
            EXPECT_EQ (c.visible, c.child->isVisible());
        }
        // The dialogs keep the bounds their centring gave them.
        EXPECT_EQ (juce::Rectangle<int> (240, 205, 320, 168), main.m_pMidiSetupComponent->getBounds());
    }
    EXPECT_EQ (0, m_dc->m_iCurPage);

    for (auto* button : { main.m_ModeButtonEditor, main.m_ModeButtonPGList })
    {
        SCOPED_TRACE (button->getName());
        EXPECT_EQ (juce::String (" "), button->getButtonText());
        EXPECT_EQ (juce::String(), button->getTooltip());
        // The top byte of a colour is its alpha: 0x00 is fully transparent, 0xff opaque and 0x75 a
        // little under half.
        EXPECT_EQ (juce::Colour (0x00dfdfdf), button->findColour (0x1000100));
        EXPECT_EQ (juce::Colour (0xff5af2f8), button->findColour (0x1000101));
        EXPECT_EQ (juce::Colour (0x75000000), button->findColour (0x1000102));
        EXPECT_FALSE (button->getClickingTogglesState());
    }
    EXPECT_EQ (juce::String ("m_ModeButtonEditor"), main.m_ModeButtonEditor->getName());
    EXPECT_EQ (juce::String ("m_ModeButtonPGList"), main.m_ModeButtonPGList->getName());
}

TEST_F (MainComponentTest, WiresTheDeviceLinkAndTheCommands)
{
    NotificationCounter picked;
    // The listener must be in place before build(), because construction triggers the
    // notification. Delivery goes through the message loop, so the count is read after draining,
    // and the local counter is removed before it goes out of scope.
    m_host->m_pProgPickBroadcaster->addChangeListener (&picked);
    auto& main = build();
    drainMessages();
    EXPECT_EQ (1, picked.m_iCount);   // the program-picked notification, once
    m_host->m_pProgPickBroadcaster->removeChangeListener (&picked);

    EXPECT_EQ (main.m_pLibComponent, rx().m_pLibComponent);
    EXPECT_EQ (main.m_pActionManager, rx().m_pActionManager);

    auto* actions = main.m_pActionManager;
    EXPECT_EQ (main.m_pLibComponent->m_ListRAM, actions->m_pProgNameTable);
    EXPECT_EQ (main.m_pLibComponent->m_ListROM, actions->m_pProgNameTable2);
    EXPECT_EQ (main.m_pMidiSetupComponent, actions->m_pMidiSetupComponent);
    EXPECT_EQ (main.m_pAboutDialogComponent, actions->m_pAboutDialogComponent);
    EXPECT_TRUE (actions->m_bMenuEnable);
    EXPECT_EQ (main.m_pCommandManager, main.m_pMenuBarManager->m_pCommandManager);

    // Every command of the target is registered, with its default keys mapped.
    juce::Array<juce::CommandID> ids;
    actions->getAllCommands (ids);
    EXPECT_EQ (ids.size(), main.m_pCommandManager->getNumCommands());
    for (auto id : ids)
    {
        const auto* info = main.m_pCommandManager->getCommandForID (id);
        ASSERT_NE (nullptr, info) << id;
        EXPECT_EQ (info->defaultKeypresses, main.m_pCommandManager->getKeyMappings()->getKeyPressesAssignedToCommand (id));
    }

    // The chain: a focused child, the main component, the ActionManager.
    EXPECT_EQ (&main, juce::ApplicationCommandManager::findTargetForComponent (main.m_pLibComponent->m_ListRAM));
    // The main component lists no commands of its own and passes the search on to the
    // ActionManager, yet its perform() still answers true.
    EXPECT_EQ (actions, main.getNextCommandTarget());
    juce::Array<juce::CommandID> own;
    main.getAllCommands (own);
    EXPECT_TRUE (own.isEmpty());
    EXPECT_TRUE (main.perform (juce::ApplicationCommandTarget::InvocationInfo (0x100)));

    // Without an ActionManager the chain falls back to the application object. The pointer is put
    // back so that the component is destroyed in the state its construction left.
    main.m_pActionManager = nullptr;
    EXPECT_EQ (juce::JUCEApplication::getInstance(), main.getNextCommandTarget());
    main.m_pActionManager = actions;
}

TEST_F (MainComponentTest, PageSwitch)
{
    auto& main = build();
    // triggerClick() only posts a message, so the click takes effect while the queue is drained.
    auto click = [] (juce::Button* b) { b->triggerClick(); drainMessages(); };
    auto expectPage = [&main, this] (int page)
    {
        EXPECT_EQ (page, m_dc->m_iCurPage);
        EXPECT_EQ (page == 1, main.m_pEditParamComponent->isVisible());
        EXPECT_EQ (page == 0, main.m_pLibComponent->isVisible());
        EXPECT_TRUE (main.m_pPGNameEditComponent->isVisible());
    };

    for (int round = 0; round < 2; ++round)   // the button of the page shown repeats the same steps
    {
        click (main.m_ModeButtonEditor);
        expectPage (1);
    }
    click (main.m_ModeButtonPGList);
    expectPage (0);
    click (main.m_ModeButtonPGList);
    expectPage (0);

    // Any other button: nothing.
    main.buttonClicked (main.m_pLibComponent->m_ButtonOpen);
    expectPage (0);

    // While a bulk transfer runs the page buttons do not react.
    main.setEditTabEnable (false);
    // JUCE ignores a triggered click on a disabled button. Calling buttonClicked() directly would
    // bypass that check and switch the page.
    click (main.m_ModeButtonEditor);
    expectPage (0);
    main.setEditTabEnable (true);
    click (main.m_ModeButtonEditor);
    expectPage (1);
}

TEST_F (MainComponentTest, SetEditTabEnableLeavesTheEditorPanelAlone)
{
    auto& main = build();
    // A direct call switches the page at once, with no queue to drain. The library is now hidden,
    // but its enabled state must still follow the switch.
    main.buttonClicked (main.m_ModeButtonEditor);
    for (bool enable : { false, true, false })
    {
        main.setEditTabEnable (enable);
        for (juce::Component* c : std::initializer_list<juce::Component*> {
                 main.m_ModeButtonEditor, main.m_ModeButtonPGList, main.m_pLibComponent, main.m_pPGNameEditComponent })
            EXPECT_EQ (enable, c->isEnabled()) << c->getName();
        // isEnabled() also takes the parents into account, so both checks would fail if the main
        // component were disabled as a whole instead of its children one by one.
        EXPECT_TRUE (main.m_pEditParamComponent->isEnabled());
        EXPECT_TRUE (main.isEnabled());
    }
}

TEST_F (MainComponentTest, StartupFileGoesIntoTheFirstSlot)
{
    // programBytes counts the payload after the header; -1 creates nothing at the path and -2 puts
    // a folder there.
    const struct { const char* what; juce::String path; int programBytes; bool opens; } cases[] = {
        { "none named", {}, -1, false },
        { "a full file", "Live Set.zlf", 6400, true },
        { "a short file", "short.zlf", 1000, true },
        { "a file that is not there", "gone.zlf", -1, false },
        { "a folder", "folder.zlf", -2, false },
        { "any extension", "set.bin", 6400, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        m_main.reset();
        // The fill marks bytes that loading did not touch. 0xEE is 238, which the payload also
        // contains, but the offsets compared below expect 0, 1, 124 or 246, so a stale byte cannot
        // pass for a loaded one.
        std::memset (m_dc->m_ucLibSlot, 0xEE, sizeof (m_dc->m_ucLibSlot));
        // Set before build(), because the file is read during construction: the results are
        // checked below without draining any messages.
        m_host->m_StartupFile = c.path.isEmpty() ? juce::File() : m_dir.getChildFile (c.path);
        if (c.programBytes >= 0)
        {
            writeLibraryFile (m_host->m_StartupFile, c.programBytes);
        }
        else if (c.programBytes == -2)
        {
            ASSERT_TRUE (m_host->m_StartupFile.createDirectory());
        }

        auto& main = build();
        auto* rom = main.m_pLibComponent->m_ListROM;
        EXPECT_EQ (c.opens ? 1 : 0, rom->m_iFileCount);
        // The list has 200 rows without a file, and an opened file adds 6400 / 32 = 200 more. The
        // short file adds the full 200 as well, although its 1000 bytes fill only 31 programs and
        // a quarter.
        EXPECT_EQ (c.opens ? 400 : 200, rom->getNumRows());
        if (! c.opens)
        {
            EXPECT_EQ (0xEE, m_dc->m_ucLibSlot[0][0]);
            continue;
        }

        const auto name = m_host->m_StartupFile.getFileNameWithoutExtension();
        EXPECT_EQ (name, rom->getFileName (0));
        for (int i : { 0, 1, c.programBytes - 1 })
            EXPECT_EQ (i % 251, m_dc->m_ucLibSlot[0][i]) << "byte " << i;
        if (c.programBytes < 6400)
        {
            EXPECT_EQ (0xEE, m_dc->m_ucLibSlot[0][c.programBytes]);   // the slot keeps its old bytes past the end
            EXPECT_EQ (0xEE, m_dc->m_ucLibSlot[0][6399]);
        }
        // The first and the last row that belong to the file.
        for (int row : { 200, 399 })
            EXPECT_TRUE (rom->getCellText (row, 2).endsWith (name)) << rom->getCellText (row, 2);
        // Row 200 is the first program of the slot, so parameter p of row r is byte (r - 200) * 32
        // + p: byte 1 here, and byte 32 for row 201.
        EXPECT_EQ (1, rom->getProgParam (200, 1));
        EXPECT_EQ (32 % 251, rom->getProgParam (201, 0));
    }
    // A missing file or a folder is passed over without asking the user anything.
    EXPECT_TRUE (m_prompts.empty());
}

TEST_F (MainComponentTest, PaintsBlackBehindThePages)
{
    auto& main = build();
    {
        // Without images nothing of the pages covers the black.
        const auto snapshot = main.createComponentSnapshot (main.getLocalBounds(), false);
        for (auto p : { juce::Point<int> (2, 2), juce::Point<int> (700, 100), juce::Point<int> (30, 570), juce::Point<int> (799, 577) })
            EXPECT_EQ (juce::Colours::black, snapshot.getPixelAt (p.x, p.y)) << p.toString();
    }

    // The component was built without a loader, so the background can appear only if it is looked
    // up after construction.
    ShippedResources resources;
    const auto background = ShippedResources::image ("ZRLibBG");
    const auto snapshot = main.createComponentSnapshot (main.getLocalBounds(), false);
    // The page shows its background shifted up by 3 pixels: the snapshot's point (799, 577)
    // matches row 580 of the image. The points have to lie where no control covers the background.
    for (auto p : { juce::Point<int> (2, 2), juce::Point<int> (700, 100), juce::Point<int> (30, 570), juce::Point<int> (799, 577) })
        EXPECT_EQ (background.getPixelAt (p.x, p.y + 3), snapshot.getPixelAt (p.x, p.y)) << p.toString();
}

// Both pages shown once, then the root object goes first, as at shut-down;
// and the other way round, with the device link still sending afterwards.
TEST_F (MainComponentTest, TakesItselfDownCleanly)
{
    {
        // The inner scope ends the loader before the component, which is then destroyed without
        // it.
        ShippedResources resources;
        auto& main = build();
        for (auto* button : { main.m_ModeButtonEditor, main.m_ModeButtonPGList })
        {
            // The snapshot makes the page just selected paint itself while the images are
            // available. The loop ends on the library page.
            main.buttonClicked (button);
            main.createComponentSnapshot (main.getLocalBounds(), false);
        }
        drainMessages();
    }

    m_main.reset();
    // The receiver belongs to the host and outlives the component, so it must have dropped both
    // pointers; otherwise the messages sent next could reach freed objects.
    EXPECT_EQ (nullptr, rx().m_pLibComponent);
    EXPECT_EQ (nullptr, rx().m_pActionManager);
    rx().sendChangeMessage();
    m_host->m_pProgPickBroadcaster->sendChangeMessage();
    drainMessages();

    build();
    // Now the host goes first, so the component's destructor has to manage without it. TearDown
    // calls Host::destroyInstance() once more, which means a second call must be accepted.
    Host::destroyInstance();
    m_host = nullptr;
    m_main.reset();
}
