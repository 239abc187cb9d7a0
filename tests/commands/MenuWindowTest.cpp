// The menus in a real window under a virtual display, driven from outside
// with xdotool as a user would: each menu opens with its items, a greyed item
// does nothing, and a menu item and its key carry out the same command.
// During a Receive All the edits and the write are greyed and do nothing.
// Screenshots of the open menus are left in "menu-screenshots" beside the test executable.

#include "CommandFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "DataCenter.h"
#include "MenuBarManager.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

#include <cstdlib>

namespace
{
    const char* const kUnderXvfb = "SOUNDEDITOR_MENU_TEST_DIR";

    juce::String artefactFolder() { return juce::SystemStats::getEnvironmentVariable (kUnderXvfb, {}); }

    bool haveTool (const juce::String& tool)
    {
        return std::system (("command -v " + tool + " > /dev/null 2>&1").toRawUTF8()) == 0;
    }

    int run (const juce::String& command) { return std::system (command.toRawUTF8()); }

    // A window with nothing but a menu bar over the menu model.
    class MenuWindow : public juce::Component
    {
    public:
        explicit MenuWindow (juce::MenuBarModel* model) : m_bar (model)
        {
            setName ("MenuWindowTest");
            addAndMakeVisible (m_bar);
            setWantsKeyboardFocus (true);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
        void resized() override { m_bar.setBounds (0, 0, getWidth(), 24); }

        // Screen position of the middle of the menu bar's item.
        juce::Point<int> itemCentre (int index)
        {
            return m_bar.getChildComponent (index)->getScreenBounds().getCentre();
        }

        juce::MenuBarComponent m_bar;
    };

    // The open popup menu's window, if there is one.
    juce::Component* openMenu (juce::Component* besides)
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != besides && c->isShowing())
                return c;
        return nullptr;
    }
}

// Runs the test below in a child process under a virtual display.
TEST (MenuWindow, UnderAVirtualDisplay)
{
    if (artefactFolder().isNotEmpty())
        GTEST_SKIP() << "this is the child";
    for (auto* tool : { "xvfb-run", "Xvfb", "xdotool", "import" })
        if (! haveTool (tool))
            GTEST_SKIP() << tool << " is not installed";

    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    const auto folder = self.getParentDirectory().getChildFile ("menu-screenshots");
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory().wasOk());

    // X11's own libraries show up as leaks of unknown modules in a process with a display.
    const auto command = "xvfb-run -a -s '-screen 0 1280x1024x24' env ASAN_OPTIONS=detect_leaks=0 "
                         + juce::String (kUnderXvfb) + "=" + folder.getFullPathName().quoted ('\'')
                         + " " + self.getFullPathName().quoted ('\'')
                         + " --gtest_filter='MenuWindowUnderXvfb.*' --gtest_brief=1 > "
                         + folder.getChildFile ("child.log").getFullPathName().quoted ('\'') + " 2>&1";
    EXPECT_EQ (0, run (command)) << folder.getChildFile ("child.log").loadFileAsString()
                                        .replace ("ERROR: X returned BadAtom (invalid Atom parameter) for operation X_GetProperty\n", "");
    for (auto* name : { "menu-File.png", "menu-Edit.png", "menu-Option.png",
                        "menu-File-during-Receive-All.png", "menu-Edit-during-Receive-All.png" })
        EXPECT_TRUE (folder.getChildFile (name).existsAsFile()) << name;
}

class MenuWindowUnderXvfb : public CommandFixture
{
protected:
    void SetUp() override
    {
        if (artefactFolder().isEmpty())
            GTEST_SKIP() << "runs in the child under a virtual display";
        CommandFixture::SetUp();
        juce::LookAndFeel::setDefaultLookAndFeel (&m_look);
    }

    void TearDown() override
    {
        if (artefactFolder().isEmpty())
            return;
        juce::PopupMenu::dismissAllActiveMenus();
        CommandFixture::TearDown();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    void click (juce::Point<int> p)
    {
        EXPECT_EQ (0, run (juce::String::formatted ("xdotool mousemove %d %d click 1", p.x, p.y)));
        pumpFor (100);
    }

    // Clicks the menu bar's item and waits for its menu; clicks again when the
    // menu bar took the click for closing a menu it still thought open.
    juce::Component* openMenuOf (MenuWindow& window, int index)
    {
        juce::Component* menu = nullptr;
        click (window.itemCentre (index));
        pumpUntil ([&] { return (menu = openMenu (&window)) != nullptr; }, 20000);
        pumpFor (200);   // painted
        return menu;
    }

    void screenshot (const juce::String& name)
    {
        const auto file = juce::File (artefactFolder()).getChildFile (name);
        EXPECT_EQ (0, run ("import -window root -crop 520x320+90+90 " + file.getFullPathName().quoted ('\'')));
    }

    void selectDeviceRow (int row)
    {
        auto& ram = *m_lib->m_ListRAM;
        ram.selectRow (row);
        juce::Image image (juce::Image::ARGB, 100, 14, true);
        juce::Graphics g (image);
        ram.paintRowBackground (g, row, 100, 14, true);   // the selection is shown
    }

    juce::String clipboardName()
    {
        return dc().getNumRowsClipBoard() == 1 ? dc().m_aClipBoard[0]->getDispProgName().trimEnd() : juce::String();
    }

    // A window with the menu bar over the commands, shown and with its menu model watching.
    std::unique_ptr<MenuWindow> showMenuWindow (MenuBarManager& model)
    {
        model.setApplicationCommandManagerToWatch (m_commands.get());
        auto window = std::make_unique<MenuWindow> (&model);
        window->addKeyListener (m_commands->getKeyMappings());
        window->setBounds (100, 100, 500, 300);
        window->addToDesktop (0);
        window->setVisible (true);
        window->toFront (true);
        pumpFor (500);
        return window;
    }

    // The items of a menu as the model builds it, "+" active and "-" greyed, "|" a separator.
    std::string enabledItems (MenuBarManager& model, int index)
    {
        std::string items;
        const auto menu = model.getMenuForIndex (index, {});
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items += item.isSeparator ? "|" : item.isEnabled ? "+" : "-";
        }
        return items;
    }

    juce::LookAndFeel_V2 m_look;
};

TEST_F (MenuWindowUnderXvfb, MenusOpenWithTheirItemsAndRunCommands)
{
    for (int r = 0; r < 200; ++r)
        m_lib->m_ListRAM->setDispProgName (r, juce::String::formatted ("R%03d", r));
    selectDeviceRow (5);   // Cut, Clear and Copy active; nothing copied: Paste greyed

    MenuBarManager model (m_commands.get());
    auto shown = showMenuWindow (model);
    auto& window = *shown;

    const char* const names[] = { "File", "Edit", "Option" };
    const int numItems[] = { 8, 3, 2 };   // separators included
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (names[i]);
        auto* menu = openMenuOf (window, i);
        ASSERT_NE (nullptr, menu);
        EXPECT_EQ (numItems[i], menu->getNumChildComponents());
        screenshot (juce::String ("menu-") + names[i] + ".png");

        if (i == 0)
        {
            // Write Current Program... is greyed on the librarian page: clicking it asks nothing.
            click (menu->getChildComponent (4)->getScreenBounds().getCentre());
            EXPECT_TRUE (takePrompts().empty());
        }
        juce::PopupMenu::dismissAllActiveMenus();
        EXPECT_TRUE (pumpUntil ([&] { return openMenu (&window) == nullptr; }, 20000));
        pumpFor (300);   // the menu bar hears of it through the message queue
    }

    // Edit > Copy copies row 5.
    auto* edit = openMenuOf (window, 1);
    ASSERT_NE (nullptr, edit);
    click (edit->getChildComponent (1)->getScreenBounds().getCentre());
    EXPECT_TRUE (pumpUntil ([this] { return clipboardName() == "R005"; }, 20000)) << clipboardName();
    EXPECT_TRUE (pumpUntil ([&] { return openMenu (&window) == nullptr; }, 20000));

    // Its key, Ctrl+C, the same for row 7.
    selectDeviceRow (7);
    window.grabKeyboardFocus();
    EXPECT_TRUE (pumpUntil ([&] { return window.hasKeyboardFocus (false); }, 20000));
    EXPECT_EQ (0, run ("xdotool key ctrl+c"));
    EXPECT_TRUE (pumpUntil ([this] { return clipboardName() == "R007"; }, 20000)) << clipboardName();
}

// Receive All waits for program 20: in the File menu Write Current Program...
// and both transfers are greyed, in the Edit menu Clear and Paste; Copy is not.
// Clear from the menu and Ctrl+D leave the selected row as it is.
TEST_F (MenuWindowUnderXvfb, EditsAreGreyedDuringReceiveAll)
{
    attachConnectedQuado();
    for (int r = 0; r < 200; ++r)
        m_lib->m_ListRAM->setDispProgName (r, juce::String::formatted ("R%03d", r));
    selectDeviceRow (7);
    m_actions->executeCopy();
    selectDeviceRow (3);
    dc().m_iCurPage = 1;   // Write Current Program... active outside a transfer

    MenuBarManager model (m_commands.get());
    EXPECT_EQ ("+++|+|++", enabledItems (model, 0));
    EXPECT_EQ ("+++", enabledItems (model, 1));

    m_unit->onReceived = [this] (const juce::MidiMessage& m)
    {
        const auto* d = m.getRawData();
        if (m.isSysEx() && m.getRawDataSize() >= 10 && d[6] == 0x1C && d[7] * 100 + d[8] == 20)
        {
            m_unit->onReceived = {};
            m_unit->setSilent (true);
        }
    };
    ASSERT_TRUE (invoke (0x105));
    takePrompts();
    ASSERT_TRUE (pumpUntil ([this] { return rx().m_iTransferIndex == 20; }, 20000));
    EXPECT_EQ ("+++|-|--", enabledItems (model, 0));
    EXPECT_EQ ("-+-", enabledItems (model, 1));

    auto window = showMenuWindow (model);
    const auto rowBefore = rowHex (3);

    auto* file = openMenuOf (*window, 0);
    ASSERT_NE (nullptr, file);
    screenshot ("menu-File-during-Receive-All.png");
    click (file->getChildComponent (4)->getScreenBounds().getCentre());   // Write Current Program...
    EXPECT_TRUE (takePrompts().empty());
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (pumpUntil ([&] { return openMenu (window.get()) == nullptr; }, 20000));
    pumpFor (300);

    auto* edit = openMenuOf (*window, 1);
    ASSERT_NE (nullptr, edit);
    screenshot ("menu-Edit-during-Receive-All.png");
    click (edit->getChildComponent (0)->getScreenBounds().getCentre());   // Clear
    pumpFor (200);
    EXPECT_EQ (rowBefore, rowHex (3));
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (pumpUntil ([&] { return openMenu (window.get()) == nullptr; }, 20000));
    pumpFor (300);

    window->grabKeyboardFocus();
    EXPECT_TRUE (pumpUntil ([&] { return window->hasKeyboardFocus (false); }, 20000));
    EXPECT_EQ (0, run ("xdotool key ctrl+d"));
    pumpFor (300);
    EXPECT_EQ (rowBefore, rowHex (3));
    EXPECT_TRUE (takePrompts().empty());
    EXPECT_TRUE (rx().m_bRxAll);
}
