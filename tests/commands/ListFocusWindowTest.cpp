// The clipboard keys in a real window on a display, driven from outside with
// xdotool as a user would: a click on a device row, Tab to the factory list,
// Down there, then Ctrl+C and Ctrl+D. Runs only when SOUNDEDITOR_WINDOW_TESTS
// is set (the ListFocusWindow test entry starts it under Xvfb); screenshots go to
// SOUNDEDITOR_ARTEFACTS.

#include "CommandFixture.h"

#include "ArialStandInLookAndFeel.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "CVMXResource.h"
#include "CVMXResourceLocator.h"
#include "DataCenter.h"
#include "DisplayTools.h"
#include "ZRLibComponent.h"

namespace
{
    const char* const kWindowName = "SoundEditor lists under test";

    // Stands in for the main component: the librarian panel on a black
    // ground, the command keys heard after the focused component.
    class Page : public juce::Component,
                 private juce::KeyListener
    {
    public:
        Page (juce::Component& lib, juce::KeyListener* commandKeys)
        {
            setName (kWindowName);
            addAndMakeVisible (lib);
            lib.setTopLeftPosition (0, 0);
            setSize (lib.getWidth(), lib.getHeight());
            addKeyListener (commandKeys);
            addKeyListener (this);   // the last one added hears each key first
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

        // The command keys that reached the page, whether a command took them or not.
        juce::StringArray keysHeard;

    private:
        bool keyPressed (const juce::KeyPress& key, juce::Component*) override
        {
            keysHeard.add (key.getTextDescription());
            return false;
        }

        JUCE_DECLARE_NON_COPYABLE (Page)
    };
}

class ListFocusWindow : public CommandFixture
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("SOUNDEDITOR_WINDOW_TESTS", {}) != "1")
            GTEST_SKIP() << "window tests run under a display, from the ListFocusWindow test entry";
        CommandFixture::SetUp();
        juce::LookAndFeel::setDefaultLookAndFeel (&m_look);
        CVMXResourceLocator::setSearchFolder (juce::File (SOUNDEDITOR_SOURCE_DIR).getChildFile ("resources"));
        CVMXSingleton<CVMXResource>::CreateInstance();
    }

    void TearDown() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("SOUNDEDITOR_WINDOW_TESTS", {}) != "1")
            return;
        m_page.reset();
        CVMXSingleton<CVMXResource>::DestroyInstance();
        CVMXResourceLocator::setSearchFolder (juce::File());
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        CommandFixture::TearDown();
    }

    void openWindow()
    {
        m_page = std::make_unique<Page> (*m_lib, m_commands->getKeyMappings());
        m_page->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        m_page->setTopLeftPosition (40, 40);
        m_page->setVisible (true);
        m_window = DisplayTools::findWindow (kWindowName);
        ASSERT_TRUE (m_window.isNotEmpty());
        pumpFor (300);   // painted: the header settles at its own height
    }

    // Without a window manager the X keyboard focus does not follow a click:
    // the window is given the keyboard before each key.
    void key (const juce::String& name)
    {
        DisplayTools::xdotool ({ "windowfocus", "--sync", m_window });
        DisplayTools::xdotool ({ "key", "--window", m_window, name });
    }

    // Waits until the page has heard `count` command keys in all.
    bool pageHeard (int count)
    {
        return pumpUntil ([&] { return m_page->keysHeard.size() >= count; });
    }

    void clickRow (juce::TableListBox& list, int row)
    {
        const auto cell = list.getCellPosition (3, row, true);
        const auto p = m_page->getLocalPoint (&list, cell.getCentre());
        DisplayTools::xdotool ({ "windowfocus", "--sync", m_window });
        DisplayTools::xdotool ({ "mousemove", "--window", m_window, juce::String (p.x), juce::String (p.y), "click", "1" });
    }

    juce::String deviceName (int row) { return m_lib->m_ListRAM->getCellText (row, 3).trimEnd(); }

    ArialStandInLookAndFeel m_look;
    std::unique_ptr<Page> m_page;
    juce::String m_window;
};

TEST_F (ListFocusWindow, ClipboardKeysActOnTheListTheKeysGoTo)
{
    auto& ram = *m_lib->m_ListRAM;
    auto& rom = *m_lib->m_ListROM;
    for (int r = 0; r < 200; ++r)
        ram.setDispProgName (r, juce::String::formatted ("R%03d", r));
    openWindow();

    clickRow (ram, 10);
    ASSERT_TRUE (pumpUntil ([&] { return ram.isRowSelected (10) && ram.hasKeyboardFocus (false); }))
        << "the click on device row 10 did not arrive";
    ASSERT_TRUE (pumpUntil ([&] { return ram.m_bSelShown; })) << "the selected row is not painted";
    EXPECT_EQ (0, dc().m_iActiveList);

    key ("Tab");
    ASSERT_TRUE (pumpUntil ([&] { return rom.hasKeyboardFocus (false); })) << "Tab did not move the focus on";
    EXPECT_EQ (1, dc().m_iActiveList) << "the list that took the focus is the active one";
    key ("Down");
    ASSERT_TRUE (pumpUntil ([&] { return rom.isRowSelected (0); })) << "Down did not reach the factory list";
    EXPECT_EQ (0, ram.getNumSelectedRows());

    const int before = m_page->keysHeard.size();
    key ("ctrl+c");
    ASSERT_TRUE (pageHeard (before + 1));
    ASSERT_EQ (1, dc().getNumRowsClipBoard());
    EXPECT_EQ (200, dc().m_aClipBoard[0]->m_iProgNo) << "the factory row shown selected is copied";
    EXPECT_EQ (rom.getDispProgName (0), dc().m_aClipBoard[0]->getDispProgName());

    key ("ctrl+d");
    ASSERT_TRUE (pageHeard (before + 2));
    EXPECT_EQ (juce::String ("R010"), deviceName (10)) << "device row 10, out of the user's sight, is not cleared";
    EXPECT_FALSE (dc().m_bProgChanged[10]);
    pumpFor (300);   // painted
    DisplayTools::screenshot ("list-focus-after-ctrl-d");
}
