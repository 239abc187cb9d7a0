// The About dialog: its controls, the texts it takes from the data model at
// every paint, its picture, and closing by OK or Escape.

#include "DialogFixture.h"

#include "CAboutDialogComponent.h"
#include "CVMXResource.h"
#include "CVMXResourceLocator.h"
#include "DataCenter.h"

namespace
{
    // Builds the About dialog hidden inside a parent of the main window's kind and checks its
    // layout, texts, picture and closing. The dialog copies its texts from the data model whenever
    // paint() runs, so the tests change dc(), call paintDialog() and then read the labels. show()
    // makes the dialog visible and modal, and a close counts only when both states are gone.
    // Clicks take effect in the message loop, so settle() has to run before the result is checked.
    std::string textOf (juce::Label* label) { return label->getText().toStdString(); }
}

class AboutDialog : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        m_parent = std::make_unique<juce::Component>();
        m_parent->setSize (800, 578);
        m_dialog = std::make_unique<CAboutDialogComponent>();
        // Added without being shown; show() does that later.
        m_parent->addChildComponent (m_dialog.get());
        m_dialog->centreWithSize (480, 200);
    }

    void TearDown() override
    {
        // The parent does not own the dialog, which is deleted first while its parent still
        // exists.
        m_dialog.reset();
        m_parent.reset();
        DialogFixture::TearDown();
    }

    juce::Image paintDialog()
    {
        // Starts fully transparent, so a pixel with alpha 0 afterwards was not drawn. Calling
        // paint() directly leaves out the child controls.
        juce::Image image (juce::Image::ARGB, 480, 200, true);
        juce::Graphics g (image);
        m_dialog->paint (g);
        return image;
    }

    void show()
    {
        m_dialog->setVisible (true);
        // The argument false leaves the keyboard focus alone.
        m_dialog->enterModalState (false);
    }

    bool isOpen() { return m_dialog->isVisible() && m_dialog->isCurrentlyModal (false); }

    std::unique_ptr<juce::Component> m_parent;
    std::unique_ptr<CAboutDialogComponent> m_dialog;
};

TEST_F (AboutDialog, ControlsAsLaidOut)
{
    struct Row
    {
        juce::Component* control;
        const char* name;
        juce::Rectangle<int> bounds;
    };
    auto& d = *m_dialog;
    for (const auto& r : { Row { d.m_ButtonOK, "new button", { 60, 156, 100, 24 } },
                           Row { d.m_LabelTitle, "labelTitle", { 16, 16, 224, 24 } },
                           Row { d.m_LabelVersion, "labelVersion", { 16, 40, 112, 24 } },
                           Row { d.m_LabelConnection, "labelConnection", { 16, 120, 204, 24 } },
                           Row { d.m_LabelUnitVersion, "labelVersion", { 16, 64, 180, 24 } } })
    {
        SCOPED_TRACE (r.name);
        // Two labels share the name "labelVersion"; only their bounds tell them apart.
        EXPECT_EQ (r.name, r.control->getName().toStdString());
        EXPECT_EQ (r.bounds, r.control->getBounds());
        EXPECT_TRUE (r.control->isVisible());
        EXPECT_EQ (&d, r.control->getParentComponent());
    }
    EXPECT_EQ ("OK", d.m_ButtonOK->getButtonText().toStdString());
    EXPECT_EQ ("TALISMA lumo & quado SoundEditor", textOf (d.m_LabelTitle));
    // Nothing has been painted yet, so these are the texts from construction, not from the data
    // model.
    EXPECT_EQ ("version 0.00", textOf (d.m_LabelVersion));
    EXPECT_EQ ("Status : Not Connected", textOf (d.m_LabelConnection));
    EXPECT_EQ ("ZR lumo : version 0.00", textOf (d.m_LabelUnitVersion));
    // Centred in 800 x 578: (800 - 480) / 2 = 160 and (578 - 200) / 2 = 189.
    EXPECT_EQ (juce::Rectangle<int> (160, 189, 480, 200), d.getBounds());
}

TEST_F (AboutDialog, EveryPaintTakesTheTextsFromTheDataModel)
{
    struct Case
    {
        bool connected;
        unsigned char model;
        int major, minor;
        const char* connection;
        const char* unitVersion;
    };
    // Model 0 shows as lumo, 8 as quado, and another number such as 3 as plain "Target". A minor
    // number above 99 carries over: 1 and 120 give 100 + 120 = 220, shown as 2.20. Without a
    // connection model and version are not shown, whatever they hold.
    for (const auto& c : { Case { false, 0, 0, 0, "Target : Not Connected", "Target : version -.--" },
                           Case { true, 0, 1, 5, "Target : Connected", "TALISMA lumo : version 1.05" },
                           Case { true, 0, 1, 23, "Target : Connected", "TALISMA lumo : version 1.23" },
                           Case { true, 8, 1, 120, "Target : Connected", "TALISMA quado : version 2.20" },
                           Case { true, 8, 0, 7, "Target : Connected", "TALISMA quado : version 0.07" },
                           Case { true, 3, 2, 0, "Target : Connected", "Target : version 2.00" },
                           Case { false, 8, 1, 5, "Target : Not Connected", "Target : version -.--" } })
    {
        SCOPED_TRACE (c.unitVersion);
        dc().m_bConnected = c.connected;
        dc().m_ucModel = c.model;
        dc().m_iVersionMajor = c.major;
        dc().m_iVersionMinor = c.minor;
        EXPECT_NE (c.unitVersion, textOf (m_dialog->m_LabelUnitVersion)) << "already shown before the paint";

        paintDialog();

        EXPECT_EQ (c.connection, textOf (m_dialog->m_LabelConnection));
        EXPECT_EQ (c.unitVersion, textOf (m_dialog->m_LabelUnitVersion));
        EXPECT_EQ ("version 1.1.0", textOf (m_dialog->m_LabelVersion));
        // Overwritten so that the next case can pass only if its own paint sets the text.
        m_dialog->m_LabelUnitVersion->setText ("stale", juce::dontSendNotification);
    }
}

TEST_F (AboutDialog, DrawsItsPictureAtOneOneOrNothingWithoutIt)
{
    // A new, empty folder, so the first paint finds no picture.
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile ("AboutDialogTest", "");
    ASSERT_TRUE (dir.createDirectory());
    CVMXResourceLocator::setSearchFolder (dir);
    CVMXSingleton<CVMXResource>::CreateInstance();

    const auto nothing = paintDialog();
    EXPECT_EQ (0, nothing.getPixelAt (1, 1).getAlpha()) << "no picture, no background";
    // The texts are updated even when there is no picture to draw.
    EXPECT_EQ ("version 1.1.0", textOf (m_dialog->m_LabelVersion));

    // One pixel smaller than the dialog on each side. Drawn unscaled at 1,1 it ends at 478,198 and
    // leaves the outermost pixels clear.
    juce::Image picture (juce::Image::RGB, 478, 198, false);
    picture.clear (picture.getBounds(), juce::Colour (0xff123456));
    // A single red pixel in the corner reveals any shift or scaling.
    picture.setPixelAt (0, 0, juce::Colour (0xffff0000));
    {
        // The stream closes at the end of this block, so the file is complete before the next
        // paint reads it.
        juce::FileOutputStream out (dir.getChildFile ("ZRlumoAbout.png"));
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }
    // The same resource object now finds the picture, so the earlier miss was not remembered.
    const auto drawn = paintDialog();
    EXPECT_EQ (0, drawn.getPixelAt (0, 0).getAlpha());
    EXPECT_EQ (juce::Colour (0xffff0000), drawn.getPixelAt (1, 1));
    EXPECT_EQ (juce::Colour (0xff123456), drawn.getPixelAt (478, 198));
    EXPECT_EQ (0, drawn.getPixelAt (479, 199).getAlpha());

    // The resource object and the search folder are global, so both are put back for the tests
    // that follow.
    CVMXSingleton<CVMXResource>::DestroyInstance();
    CVMXResourceLocator::setSearchFolder ({});
    dir.deleteRecursively();
}

TEST_F (AboutDialog, OkOrEscapeClosesItAtEveryShowing)
{
    // The same dialog object is shown again and again, so closing must leave it fit for the next
    // showing.
    for (int showing = 0; showing < 3; ++showing)
    {
        SCOPED_TRACE (showing);
        show();
        ASSERT_TRUE (isOpen());
        m_dialog->m_ButtonOK->triggerClick();
        settle();
        EXPECT_FALSE (isOpen());

        for (auto modifiers : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier) })
        {
            show();
            // The key is reported as not consumed although it closes the dialog.
            EXPECT_FALSE (m_dialog->keyPressed (escape (modifiers)));
            settle();
            EXPECT_FALSE (m_dialog->isVisible());
            EXPECT_FALSE (m_dialog->isCurrentlyModal (false));
        }
    }

    show();
    // These keys return false as Escape does, so only isOpen() shows the difference.
    for (auto key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress ('a', {}, 'a') })
        EXPECT_FALSE (m_dialog->keyPressed (key));
    EXPECT_TRUE (isOpen()) << "other keys leave it open";
}
