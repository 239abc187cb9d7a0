#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program-name strip: number, name and category of the current program. Message thread only.
class PGNameEditComponent : public juce::Component,
                            public juce::ChangeListener
{
public:
    PGNameEditComponent();
    ~PGNameEditComponent() override;

    // The reload from the data model.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PGNameEditComponent)
};
