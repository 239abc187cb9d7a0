#include "ArialStandInLookAndFeel.h"

namespace
{
    // Arial itself when installed, else Liberation Sans when installed, else
    // Arial again (left to the framework's fallback). Looked up once.
    const juce::String& arialFamily()
    {
        static const juce::String family = [] {
            const auto installed = juce::Font::findAllTypefaceNames();
            if (! installed.contains ("Arial") && installed.contains ("Liberation Sans"))
                return juce::String ("Liberation Sans");
            return juce::String ("Arial");
        }();
        return family;
    }
}

juce::String ArialStandInLookAndFeel::familyFor (const juce::String& name)
{
    return name == "Arial" ? arialFamily() : name;
}

juce::Typeface::Ptr ArialStandInLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    const auto family = familyFor (font.getTypefaceName());
    if (family == font.getTypefaceName())
        return juce::LookAndFeel_V2::getTypefaceForFont (font);

    juce::Font standIn (font);
    standIn.setTypefaceName (family);
    return juce::LookAndFeel_V2::getTypefaceForFont (standIn);
}
