#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program's look (the framework's look of 2008-12) with one change: a
// font named "Arial" is drawn in Liberation Sans, which has Arial's metrics,
// when no family named "Arial" is installed. The framework on Linux matches
// families by exact name; without this it draws such texts with its fallback
// font's glyphs one by one, without kerning and with a wrong ascent. Message thread only.
class ArialStandInLookAndFeel : public juce::LookAndFeel_V2
{
public:
    ArialStandInLookAndFeel() = default;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    // The family that is drawn for a font of the given family name.
    static juce::String familyFor (const juce::String& name);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArialStandInLookAndFeel)
};
