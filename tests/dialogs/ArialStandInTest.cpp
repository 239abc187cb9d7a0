// The texts the program sets in "Arial" must measure as Arial does, or the
// boxes they were laid out for cut them off. Debian has no Arial; the
// program's look draws them in Liberation Sans, which has Arial's metrics.

#include "ArialStandInLookAndFeel.h"
#include "CAboutDialogComponent.h"
#include "PGNameEditComponent.h"

#include <gtest/gtest.h>

namespace
{
    struct Metrics
    {
        float width, ascent;
    };

    Metrics measure (const juce::String& family, const juce::Font& like, const juce::String& text)
    {
        juce::Font f (family, like.getHeight(), like.getStyleFlags());
        return { f.getStringWidthFloat (text), f.getAscent() };
    }

    // The program's "Arial" texts, each with its font and the room its control gives it.
    struct ArialText
    {
        juce::Font font;
        juce::String text;
        // In pixels; printed beside the measured width.
        int room;
    };

    std::vector<ArialText> programTexts()
    {
        CAboutDialogComponent about;
        PGNameEditComponent strip;
        // A label's border takes part of its width, so only the rest counts as room for text.
        const auto labelRoom = [] (juce::Label* l) { return l->getWidth() - l->getBorderSize().getLeftAndRight(); };
        // The controls end with this function, so each row keeps its own font and width. The last
        // two texts have no control to ask; their fonts and widths are written out.
        return {
            { about.m_LabelTitle->getFont(), "TALISMA lumo & quado SoundEditor", labelRoom (about.m_LabelTitle) },
            { about.m_LabelVersion->getFont(), "version 1.1.0", labelRoom (about.m_LabelVersion) },
            { about.m_LabelConnection->getFont(), "Target : Not Connected", labelRoom (about.m_LabelConnection) },
            { about.m_LabelUnitVersion->getFont(), "TALISMA quado : version 2.20", labelRoom (about.m_LabelUnitVersion) },
            { strip.m_PGNameBox->getFont(), "INIT SOUND", strip.m_PGNameBox->getWidth() },
            { strip.m_PGNumEdit->getFont(), "199", strip.m_PGNumEdit->getWidth() },
            { juce::Font ("Arial", 13.0f, juce::Font::plain), "MIDI In :", 56 },
            { juce::Font ("Arial", 15.0f, juce::Font::bold), "MIDI Setup", 72 },
        };
    }

    bool arialInstalled()
    {
        return juce::Font::findAllTypefaceNames().contains ("Arial");
    }

    // A look made the default, with the typefaces found under the previous one forgotten.
    struct ScopedLook
    {
        explicit ScopedLook (juce::LookAndFeel* look)
        {
            juce::LookAndFeel::setDefaultLookAndFeel (look);
            juce::Typeface::clearTypefaceCache();
        }
        ~ScopedLook()
        {
            // A null pointer makes the framework return to its own default look.
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            juce::Typeface::clearTypefaceCache();
        }
    };
}

TEST (ArialStandIn, TheProgramsArialTextsMeasureExactlyAsLiberationSans)
{
    if (arialInstalled())
        GTEST_SKIP() << "Arial itself is installed: nothing stands in for it";
    // Without this family the reference itself would be measured in some fallback font.
    ASSERT_TRUE (juce::Font::findAllTypefaceNames().contains ("Liberation Sans")) << "fonts-liberation is not installed";
    ArialStandInLookAndFeel look;
    // Declared after the look and so destroyed before it: the default never points to a look that
    // is gone.
    ScopedLook scoped (&look);

    float total = 0, dejaVuTotal = 0;
    // Called with the look already in place, so the controls are built under it.
    for (const auto& t : programTexts())
    {
        SCOPED_TRACE (t.text.toStdString());
        ASSERT_EQ ("Arial", t.font.getTypefaceName().toStdString());
        const auto liberation = measure ("Liberation Sans", t.font, t.text);
        EXPECT_FLOAT_EQ (liberation.width, t.font.getStringWidthFloat (t.text));
        EXPECT_FLOAT_EQ (liberation.ascent, t.font.getAscent());
        total += liberation.width;
        // The contrast shows that the measurement can tell two families apart at all.
        dejaVuTotal += measure ("DejaVu Sans", t.font, t.text).width;
        std::printf ("  \"%s\" at %.0f px: %.1f px in a room of %d px\n", t.text.toRawUTF8(), t.font.getHeight(),
                     t.font.getStringWidthFloat (t.text), t.room);
    }
    std::printf ("  the same texts in DejaVu Sans: %.1f %% wider\n", (dejaVuTotal / total - 1.0f) * 100.0f);
    // At least 4 % wider: for 1000 px in Liberation Sans, more than 1040 px.
    EXPECT_GT (dejaVuTotal, total * 1.04f);
    EXPECT_EQ ("Liberation Sans", ArialStandInLookAndFeel::familyFor ("Arial").toStdString());
    // A family other than Arial keeps its name.
    EXPECT_EQ ("DejaVu Sans", ArialStandInLookAndFeel::familyFor ("DejaVu Sans").toStdString());
}

TEST (ArialStandIn, WithoutTheStandInTheFrameworkDrawsArialUnkernedAndWithAnotherAscent)
{
    if (arialInstalled())
        GTEST_SKIP() << "Arial itself is installed";
    juce::LookAndFeel_V2 plain;
    ScopedLook scoped (&plain);
    const juce::Font arial ("Arial", 17.0f, juce::Font::plain);
    const juce::String text ("Target : Not Connected");
    const auto liberation = measure ("Liberation Sans", arial, text);
    // The margins, 0.5 % in width and 10 % in ascent, keep rounding from passing as a difference.
    EXPECT_GT (arial.getStringWidthFloat (text), liberation.width * 1.005f);
    EXPECT_GT (arial.getAscent(), liberation.ascent * 1.1f);
}
