// The editor panel in a window of its own on a real display, driven from
// outside with xdotool. Runs only when SOUNDEDITOR_WINDOW_TESTS is set (the
// editor_window_test.sh script starts it under Xvfb); screenshots go to
// SOUNDEDITOR_ARTEFACTS, or the working folder.

#include "EditorFixture.h"

#include "CVMXResource.h"
#include "CVMXResourceLocator.h"
#include "DataCenter.h"
#include "EditParamComponent.h"
#include "MidiReceiver.h"
#include "ZRKnob.h"

#include <cmath>

namespace
{
    bool windowTestsWanted()
    {
        return juce::SystemStats::getEnvironmentVariable ("SOUNDEDITOR_WINDOW_TESTS", {}).isNotEmpty();
    }

    juce::File artefactFolder()
    {
        const auto dir = juce::SystemStats::getEnvironmentVariable ("SOUNDEDITOR_ARTEFACTS", {});
        auto folder = dir.isNotEmpty() ? juce::File (dir) : juce::File::getCurrentWorkingDirectory();
        folder.createDirectory();
        return folder;
    }

    // The window's content: a dark ground under the panel, which paints no ground of its own.
    class Holder : public juce::Component
    {
    public:
        explicit Holder (juce::Component& content)
        {
            setName ("Editor panel window test");
            addAndMakeVisible (content);
            setSize (content.getWidth(), content.getHeight());
        }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff2a2d38)); }

    private:
        JUCE_DECLARE_NON_COPYABLE (Holder)
    };

    // Stand-ins for the background and the knob strip while the real artwork is missing:
    // a plain ground with block frames, and 31 frames whose pointer turns with the frame number.
    void writeStandInImages (const juce::File& folder)
    {
        juce::Image bg (juce::Image::RGB, 800, 603, true);
        {
            juce::Graphics g (bg);
            g.fillAll (juce::Colour (0xff23262e));
            g.setColour (juce::Colour (0xff5a6070));
            for (auto r : { juce::Rectangle<int> (70, 198, 680, 165), juce::Rectangle<int> (70, 381, 680, 165) })
                g.drawRect (r.translated (0, 3), 2);
        }
        juce::Image strip (juce::Image::ARGB, ZRKnob::kFrameSize, ZRKnob::kFrameSize * ZRKnob::kNumFrames, true);
        {
            juce::Graphics g (strip);
            for (int f = 0; f < ZRKnob::kNumFrames; ++f)
            {
                const float cx = 20.5f, cy = 20.5f + (float) (f * ZRKnob::kFrameSize);
                g.setColour (juce::Colour (0xffb8bcc8));
                g.fillEllipse (cx - 18.0f, cy - 18.0f, 36.0f, 36.0f);
                const float angle = juce::MathConstants<float>::pi * (-0.75f + 1.5f * (float) f / 30.0f);
                g.setColour (juce::Colour (0xffd03030));
                g.drawLine (cx, cy, cx + 16.0f * std::sin (angle), cy - 16.0f * std::cos (angle), 3.0f);
            }
        }
        for (auto& [name, image] : { std::pair<const char*, juce::Image*> { "ZREditorBG", &bg }, { "ZRlumoKnob", &strip } })
        {
            juce::FileOutputStream out (folder.getChildFile (juce::String (name) + ".png"));
            juce::PNGImageFormat().writeImageToStream (*image, out);
        }
    }

    class EditorWindow : public EditorFixture
    {
    protected:
        void SetUp() override
        {
            if (! windowTestsWanted())
                GTEST_SKIP() << "set SOUNDEDITOR_WINDOW_TESTS (editor_window_test.sh does, under Xvfb)";
            EditorFixture::SetUp();
            juce::LookAndFeel::setDefaultLookAndFeel (&m_lookAndFeel);
            m_panel->sendLookAndFeelChange();

            const auto resources = juce::File (SOUNDEDITOR_SOURCE_DIR).getChildFile ("resources");
            if (resources.getChildFile ("ZREditorBG.png").existsAsFile() && resources.getChildFile ("ZRlumoKnob.png").existsAsFile())
            {
                CVMXResourceLocator::setSearchFolder (resources);
            }
            else
            {
                m_standIns.createDirectory();
                writeStandInImages (m_standIns);
                CVMXResourceLocator::setSearchFolder (m_standIns);
            }
            CVMXSingleton<CVMXResource>::CreateInstance();

            m_holder = std::make_unique<Holder> (*m_panel);
            m_holder->setTopLeftPosition (40, 40);
            m_holder->addToDesktop (0);
            m_holder->setVisible (true);
        }

        void TearDown() override
        {
            if (! windowTestsWanted())
                return;
            m_holder.reset();
            CVMXSingleton<CVMXResource>::DestroyInstance();
            CVMXResourceLocator::setSearchFolder (juce::File());
            m_standIns.deleteRecursively();
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            EditorFixture::TearDown();
        }

        // Runs a tool to its end while the message loop keeps the window alive.
        bool run (const juce::StringArray& command)
        {
            juce::ChildProcess process;
            if (! process.start (command, 0))
                return false;
            const bool ended = pumpUntil ([&process] { return ! process.isRunning(); }, 20000);
            return ended && process.getExitCode() == 0;
        }

        void screenshot (const juce::String& name)
        {
            pumpFor (300);
            const auto file = artefactFolder().getChildFile (name + ".png");
            EXPECT_TRUE (run ({ "import", "-window", "root", file.getFullPathName() })) << file.getFullPathName();
            auto snapshot = m_panel->createComponentSnapshot (m_panel->getLocalBounds());
            const auto panelFile = artefactFolder().getChildFile (name + "-panel.png");
            panelFile.deleteFile();
            juce::FileOutputStream out (panelFile);
            juce::PNGImageFormat().writeImageToStream (snapshot, out);
        }

        // The unit's edit buffer becomes the program, and the editor asks for it as it does at start.
        void loadFromUnit (const SimulatedUnit::Program& p)
        {
            m_pUnit->setEditBuffer (p);
            rx().sendProgDumpRequest();
            ASSERT_TRUE (pumpUntil ([&] { return editBufHex() == hexOf (p); }));
            settle();
            takeLog();
        }

        // A drag with the first mouse button, from a knob's centre straight up by dy pixels;
        // returns once the knob has reached the value expected at the end.
        void dragUp (ZRKnob* knob, int dy, int expected)
        {
            const auto centre = knob->localPointToGlobal (knob->getLocalBounds().getCentre());
            const auto x = juce::String (centre.x), y = juce::String (centre.y), y2 = juce::String (centre.y - dy);
            ASSERT_TRUE (run ({ "xdotool", "mousemove", x, y, "sleep", "0.2", "mousedown", "1", "sleep", "0.2",
                                "mousemove", x, juce::String (centre.y - dy / 2), "sleep", "0.2",
                                "mousemove", x, y2, "sleep", "0.2", "mouseup", "1" }));
            // The window reads the X events in its own time.
            EXPECT_TRUE (pumpUntil ([knob, expected] { return (int) knob->getValue() == expected; }));
            pumpFor (100);
            settle();
        }

        juce::LookAndFeel_V2 m_lookAndFeel;
        std::unique_ptr<Holder> m_holder;
        juce::File m_standIns { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("editor-standins", "") };
    };

    std::vector<int> sentValues (const std::string& log, int index)
    {
        std::vector<int> values;
        for (const auto& line : juce::StringArray::fromLines (juce::String (log)))
        {
            const auto bytes = HexBytes::bytes (line);
            EXPECT_EQ (12u, bytes.size()) << line;
            if (bytes.size() == 12)
            {
                EXPECT_EQ (index, bytes[8]) << line;
                values.push_back (bytes[10]);
            }
        }
        return values;
    }
}

TEST_F (EditorWindow, LoadedProgramAndMouseDragsOnKnobs)
{
    loadFromUnit (program ({ { 11, 0x3B }, { 12, 5 }, { 13, 3 }, { 14, 9 }, { 15, 20 }, { 16, 7 }, { 17, 6 },
                             { 18, 12 }, { 19, 15 }, { 20, 20 }, { 21, 15 }, { 22, 18 }, { 23, 9 }, { 24, 5 },
                             { 25, 24 }, { 26, 10 }, { 27, 22 }, { 28, 6 }, { 29, 51 } }));
    EXPECT_EQ ("1.00[s]", text (m_panel->m_EditTime));
    EXPECT_EQ (juce::String ("PITCH2"), m_panel->m_ZRModType->getText());
    screenshot ("editor-panel-loaded");

    // 100 pixels up sweep 12 of the 30 steps.
    dragUp (m_panel->m_KnobGain, 100, 17);
    auto values = sentValues (takeLog(), 24);
    ASSERT_FALSE (values.empty());
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_GE (values[i], values[i - 1]);
    EXPECT_EQ (17, values.back());
    EXPECT_EQ (17.0, m_panel->m_KnobGain->getValue());
    EXPECT_EQ ("5.7", text (m_panel->m_EditGain));
    settleUnit();
    EXPECT_EQ (17, m_pUnit->getEditBuffer()[24]);
    screenshot ("editor-panel-after-drag");

    // Under a mid-frequency amp the same drag stops at the fifth position.
    loadFromUnit (program ({ { 11, 0x3B }, { 13, 17 }, { 24, 1 } }));
    screenshot ("editor-panel-midfreq");
    dragUp (m_panel->m_KnobGain, 100, 4);
    values = sentValues (takeLog(), 24);
    ASSERT_FALSE (values.empty());
    for (int v : values)
        EXPECT_LE (v, 4);
    EXPECT_EQ (4, values.back());
    EXPECT_EQ ("5", text (m_panel->m_EditGain));
    EXPECT_EQ (4, dc().getFxValue (24));
    screenshot ("editor-panel-midfreq-after-drag");

    // A type change repaints the captions on the screen: the strip above the knobs, which no
    // child covers, shows the synth captions afterwards.
    const auto strip = juce::Rectangle<int> (240, 262, 290, 8) + m_panel->getScreenPosition();
    const auto before = juce::ImageFileFormat::loadFrom (artefactFolder().getChildFile ("editor-panel-midfreq-after-drag.png"));
    m_panel->m_ZRAmpType->setSelectedId (26, juce::sendNotificationAsync);
    settle();
    EXPECT_EQ (param (13, 25), takeLog());
    ASSERT_TRUE (before.isValid());
    // The screen shows the repaint in its own time: look again until it does, for a while.
    int differing = 0;
    for (int attempt = 0; attempt < 20 && differing <= 30; ++attempt)
    {
        screenshot ("editor-panel-synth");
        const auto after = juce::ImageFileFormat::loadFrom (artefactFolder().getChildFile ("editor-panel-synth.png"));
        ASSERT_TRUE (after.isValid());
        differing = 0;
        for (int y = strip.getY(); y < strip.getBottom(); ++y)
            for (int x = strip.getX(); x < strip.getRight(); ++x)
                differing += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;
    }
    EXPECT_GT (differing, 30);

    // Without any artwork: captions, combos, switches and fields on the window's own ground.
    const auto empty = m_standIns.getSiblingFile (m_standIns.getFileName() + "-empty");
    empty.createDirectory();
    CVMXResourceLocator::setSearchFolder (empty);
    m_holder->repaint();
    screenshot ("editor-panel-no-artwork");
    empty.deleteRecursively();
}
