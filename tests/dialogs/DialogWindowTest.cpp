// The strip and both dialogs in a real window under a display, driven from
// outside by xdotool as a user would: typing a name with Return, OK of the
// MIDI Setup dialog, Escape in the About dialog. Run by dialog_window_test.sh.

#include "DialogFixture.h"

#include "DisplayTools.h"

#include "ArialStandInLookAndFeel.h"
#include "CAboutDialogComponent.h"
#include "CMidiSetupComponent.h"
#include "DataCenter.h"
#include "Host.h"
#include "MidiReceiver.h"
#include "PGNameEditComponent.h"
#include "Prompt.h"

namespace
{
    const char* const kWindowName = "SoundEditor dialogs under test";

    // Where the main component would hold them: the strip at its place, the dialogs centred.
    class Page : public juce::Component
    {
    public:
        Page()
        {
            addAndMakeVisible (strip);
            strip.setBounds (136, 46, 290, 40);
            addChildComponent (about);
            addChildComponent (setup);
            setSize (800, 578);
            about.centreWithSize (480, 200);
            setup.centreWithSize (320, 168);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff2a3238)); }

        PGNameEditComponent strip;
        CAboutDialogComponent about;
        CMidiSetupComponent setup;
    };
}

class DialogWindow : public DialogFixture
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("SOUNDEDITOR_WINDOW_TESTS", {}) != "1")
            GTEST_SKIP() << "window tests run under a display, from dialog_window_test.sh";
        DialogFixture::SetUp();
        juce::LookAndFeel::setDefaultLookAndFeel (&m_look);
        juce::Typeface::clearTypefaceCache();
    }

    void TearDown() override
    {
        if (m_page != nullptr)
        {
            rx().removeChangeListener (&m_page->strip);
            Host::destroyInstance();   // first: the dialog may hold the input
            m_page.reset();
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
        DialogFixture::TearDown();
    }

    void clickAt (juce::Component& c, int x, int y)
    {
        const auto p = m_page->getLocalPoint (&c, juce::Point<int> (x, y));
        DisplayTools::xdotool ({ "mousemove", "--window", m_window, juce::String (p.x), juce::String (p.y), "click", "1" });
        settle();
    }

    void key (const juce::String& name)
    {
        DisplayTools::xdotool ({ "key", "--window", m_window, name });
        settle();
    }

    void openWindow()
    {
        m_page = std::make_unique<Page>();
        rx().addChangeListener (&m_page->strip);
        m_page->setName (kWindowName);
        m_page->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        m_page->setTopLeftPosition (40, 40);
        m_page->setVisible (true);
        m_window = DisplayTools::findWindow (kWindowName);
        ASSERT_TRUE (m_window.isNotEmpty());
        DisplayTools::xdotool ({ "windowfocus", "--sync", m_window });
        settle();
    }

    ArialStandInLookAndFeel m_look;
    std::unique_ptr<Page> m_page;
    juce::String m_window;
};

TEST_F (DialogWindow, TypingANameReturnOkAndEscapeAsAUserDoes)
{
    dc().m_iCurProgNo = 21;
    openWindow();
    auto& strip = m_page->strip;

    // A new name typed over the old one, then Return.
    clickAt (*strip.m_PGNameBox, 100, 20);
    ASSERT_TRUE (pumpUntil ([&] { return strip.m_PGNameBox->hasKeyboardFocus (false); })) << "the name field took no focus";
    key ("ctrl+a");
    DisplayTools::xdotool ({ "type", "--window", m_window, "--delay", "20", "clean tone" });
    ASSERT_TRUE (pumpUntil ([&] { return strip.m_PGNameBox->getText() == "CLEAN TONE"; })) << strip.m_PGNameBox->getText();
    EXPECT_EQ ("CLEAN TONE", dc().getCurProgName().toStdString());
    EXPECT_EQ ("", takeSent()) << "nothing is sent before Return";
    DisplayTools::screenshot ("window-strip-typed");
    key ("Return");
    ASSERT_TRUE (pumpUntil ([&] { return dc().m_bProgChanged[21]; }));
    EXPECT_EQ ("F0 7D 30 00 01 0F 40 " + editBufHex() + " F7", takeSent());

    // The MIDI Setup dialog shown modally; its OK sends the device inquiry. Over
    // the renamed program 21, marked as changed, OK first asks whether the unit's
    // programs may overwrite the list (answered here; the box is the framework's).
    std::vector<juce::String> asked;
    Prompt::setHandler ([&asked] (const Prompt::Request& r)
    {
        asked.push_back (r.title + " | " + r.message);
        return 0;
    });
    struct RestoreBoxes { ~RestoreBoxes() { Prompt::setHandler ({}); } } restoreBoxes;
    auto& setup = m_page->setup;
    setup.setVisible (true);
    setup.enterModalState (true);
    setup.m_ButtonOK->grabKeyboardFocus();
    settle();
    DisplayTools::screenshot ("window-midi-setup");
    key ("Escape");
    EXPECT_TRUE (setup.isCurrentlyModal (false)) << "Escape does nothing before the first OK";
    clickAt (*setup.m_ButtonOK, 48, 12);
    ASSERT_TRUE (pumpUntil ([&] { return ! setup.isCurrentlyModal (false) && ! setup.isVisible(); }));
    EXPECT_EQ ("F0 7E 7F 06 01 F7", takeSent());
    EXPECT_EQ ((std::vector<juce::String> { "Receive: | This command will overwrite current list. \nAre you sure?" }), asked);
    ASSERT_TRUE (pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); })) << "the fade-out does not end";

    // The About dialog, closed by Escape.
    auto& about = m_page->about;
    about.setVisible (true);
    about.enterModalState (true);
    settle();
    DisplayTools::screenshot ("window-about");
    key ("Escape");
    ASSERT_TRUE (pumpUntil ([&] { return ! about.isCurrentlyModal (false) && ! about.isVisible(); }));
}
