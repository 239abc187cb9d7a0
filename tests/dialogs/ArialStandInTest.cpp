// The texts the program sets in "Arial" must measure as Arial does, or the
// boxes they were laid out for cut them off. Debian has no Arial: the
// framework draws such texts with the glyphs of its fallback sans-serif, which
// must be Liberation Sans (Arial's metrics), not the wider DejaVu Sans. It
// takes those glyphs one by one, without the font's kerning pairs, so a text
// with pairs such as "Ta" comes out up to about 1 % wider than in Liberation
// Sans itself; the tolerance allows for that and nothing more.

#include "CAboutDialogComponent.h"
#include "PGNameEditComponent.h"

#include <gtest/gtest.h>

namespace
{
    float widthIn (const juce::String& family, const juce::Font& like, const juce::String& text)
    {
        return juce::Font (family, like.getHeight(), like.getStyleFlags()).getStringWidthFloat (text);
    }
}

TEST (ArialStandIn, TheProgramsArialTextsMeasureAsLiberationSans)
{
    CAboutDialogComponent about;
    PGNameEditComponent strip;

    struct Case
    {
        juce::Font font;
        juce::String text;
        int boxWidth;   // the room the text has in its control
    };
    const auto labelRoom = [] (juce::Label* l) { return l->getWidth() - l->getBorderSize().getLeftAndRight(); };
    const Case cases[] = {
        { about.m_LabelTitle->getFont(), "TALISMA lumo & quado SoundEditor", labelRoom (about.m_LabelTitle) },
        { about.m_LabelVersion->getFont(), "version 1.1.0", labelRoom (about.m_LabelVersion) },
        { about.m_LabelConnection->getFont(), "Target : Not Connected", labelRoom (about.m_LabelConnection) },
        { about.m_LabelUnitVersion->getFont(), "TALISMA quado : version 2.20", labelRoom (about.m_LabelUnitVersion) },
        { strip.m_PGNameBox->getFont(), "INIT SOUND", strip.m_PGNameBox->getWidth() },
        { strip.m_PGNumEdit->getFont(), "199", strip.m_PGNumEdit->getWidth() },
    };
    float arialTotal = 0, dejaVuTotal = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text.toStdString());
        ASSERT_EQ ("Arial", c.font.getTypefaceName().toStdString());
        const float width = c.font.getStringWidthFloat (c.text);
        const float liberation = widthIn ("Liberation Sans", c.font, c.text);
        EXPECT_NEAR (liberation, width, liberation * 0.015f);
        arialTotal += width;
        dejaVuTotal += widthIn ("DejaVu Sans", c.font, c.text);
        std::printf ("  \"%s\" at %.0f px: %.1f px (Liberation Sans %.1f px) in a room of %d px\n", c.text.toRawUTF8(),
                     c.font.getHeight(), width, liberation, c.boxWidth);
    }
    EXPECT_GT (dejaVuTotal, arialTotal * 1.04f) << "the texts are not in Liberation Sans";
}
