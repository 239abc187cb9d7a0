/*
 * Builds the OK button with its text and colours; the public template then adds it to a dialog and
 * registers the listener.
 */
#include "DialogOkButton.h"

juce::TextButton* DialogOkButton::create()
{
    auto* button = new juce::TextButton ("new button");
    button->setTooltip ({});
    button->setButtonText ("OK");
    button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff505050));
    button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff2f2fcb));
    button->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    return button;
}
