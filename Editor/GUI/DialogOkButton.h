#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The OK button both dialogs share: its name, text and colours.
class DialogOkButton
{
public:
    // A new button, added visible to the dialog, with the dialog as its
    // listener; the dialog owns it.
    template <class Dialog>
    static juce::TextButton* create (Dialog& dialog)
    {
        auto* button = create();
        dialog.addAndMakeVisible (button);
        button->addListener (&dialog);
        return button;
    }

private:
    static juce::TextButton* create();

    DialogOkButton() = delete;
};
