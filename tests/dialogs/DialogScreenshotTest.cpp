// Pictures of the strip and the two dialogs as a user sees them, written into
// the folder SOUNDEDITOR_ARTEFACTS names (dialog_window_test.sh sets it).

#include "DialogFixture.h"

#include "ArialStandInLookAndFeel.h"

#include "CAboutDialogComponent.h"
#include "CMidiSetupComponent.h"
#include "DataCenter.h"
#include "Host.h"
#include "MidiReceiver.h"
#include "PGNameEditComponent.h"

namespace
{
    juce::File screenshotDir()
    {
        const auto dir = juce::SystemStats::getEnvironmentVariable ("SOUNDEDITOR_ARTEFACTS", {});
        // juce::File wants an absolute path, so the variable has to hold one.
        return dir.isEmpty() ? juce::File() : juce::File (dir);
    }

    // The component over a backdrop like the page behind it, three times the size.
    void writeShot (juce::Component& c, juce::Colour backdrop, const juce::String& name)
    {
        // The margin counts on both sides: a strip of 290 by 40 gives an image of 306 by 56, and
        // 918 by 168 once enlarged.
        const int margin = 8;
        juce::Image image (juce::Image::RGB, c.getWidth() + 2 * margin, c.getHeight() + 2 * margin, true);
        {
            // The inner scope ends the drawing before the image is read for scaling.
            juce::Graphics g (image);
            g.fillAll (backdrop);
            g.drawImageAt (c.createComponentSnapshot (c.getLocalBounds(), true), margin, margin);
        }
        // Low quality repeats pixels instead of blending them, which keeps the enlarged edges
        // sharp.
        const auto big = image.rescaled (image.getWidth() * 3, image.getHeight() * 3, juce::Graphics::lowResamplingQuality);
        auto file = screenshotDir().getChildFile (name + ".png");
        // A FileOutputStream appends to an existing file, so a picture left by an earlier run has
        // to go first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (big, out));
    }
}

class DialogScreenshots : public DialogFixture
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp before the base part has run, yet googletest still calls TearDown.
        if (! screenshotDir().isDirectory())
            GTEST_SKIP() << "SOUNDEDITOR_ARTEFACTS names no folder";
        DialogFixture::SetUp();
        juce::LookAndFeel::setDefaultLookAndFeel (&m_look);   // the program's look
        juce::Typeface::clearTypefaceCache();
    }

    void TearDown() override
    {
        // JUCE does not own the look it was given, so the default must let go of m_look before the
        // fixture is destroyed.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
        DialogFixture::TearDown();
    }

    ArialStandInLookAndFeel m_look;
};

TEST_F (DialogScreenshots, StripDuringAndAfterReceiveAll)
{
    auto& unit = attachUnit ({ SimulatedUnit::kQuado, 0, 1, 5, 2 });
    for (int p = 0; p < 200; ++p)
        unit.setUserProgram (p, SimulatedUnit::makeProgram (juce::String::formatted ("PROG %03d", p), p));
    auto edit = SimulatedUnit::makeProgram ("GLASS VERB", 9);
    // Byte 10 of a program is its category, and 1 is shown as "[B]".
    edit[10] = 1;
    unit.setEditBuffer (edit);

    PGNameEditComponent strip;
    strip.setSize (290, 40);
    rx().addChangeListener (&strip);
    rx().openMIDIInPort (0);
    rx().openMIDIOutPort (0);
    rx().sendDevInqRequest();
    // Stops waiting in the middle of the transfer, so that the picture shows a number well under
    // way.
    ASSERT_TRUE (pumpUntil ([&] { return rx().m_bRxAll && rx().m_iTransferIndex >= 57; }));
    strip.changeListenerCallback (nullptr);
    writeShot (strip, juce::Colour (0xff2a3238), "strip-receive-all");

    // The saved flag must be down too, because the strip loads a program only while it is.
    ASSERT_TRUE (pumpUntil ([&] { return dc().m_bConnected && ! rx().m_bRxAll && ! dc().m_bEditBufSaved; }, 30000));
    dc().m_iSelProgNo = 123;
    strip.changeListenerCallback (nullptr);
    settle();
    writeShot (strip, juce::Colour (0xff2a3238), "strip-program");
    // The strip is a local, so it must be off the listener list before it goes out of scope.
    rx().removeChangeListener (&strip);
}

TEST_F (DialogScreenshots, MidiSetupDialog)
{
    // The port lists are replaced while no Host exists, so that the one created next starts with
    // them.
    Host::destroyInstance();
    m_backend.setPorts ({ "Midi Through Port-0", "USB MIDI Interface 1", "ZR lumo MIDI 1", "VirMIDI 2-0" },
                        { "Midi Through Port-0", "USB MIDI Interface 1", "ZR lumo MIDI 1", "VirMIDI 2-0" }, 0, 0);
    Host::createInstance();
    auto dialog = std::make_unique<CMidiSetupComponent>();
    dialog->setSize (320, 168);
    settle();
    writeShot (*dialog, juce::Colours::black, "midi-setup");
    Host::destroyInstance();   // first: its input delivers to the dialog
}

TEST_F (DialogScreenshots, AboutDialog)
{
    CAboutDialogComponent dialog;
    writeShot (dialog, juce::Colours::black, "about-not-connected");
    // The same dialog is painted again without any notification, so the second picture depends on
    // what it reads while painting.
    dc().m_bConnected = true;
    dc().m_ucModel = 8;
    dc().m_iVersionMajor = 1;
    dc().m_iVersionMinor = 120;
    writeShot (dialog, juce::Colours::black, "about-quado");
}
