#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor page: the six effect blocks of the current program. Message thread only.
class EditParamComponent : public juce::Component,
                           public juce::ChangeListener
{
public:
    EditParamComponent();
    ~EditParamComponent() override;

    // The reload from the edit buffer.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditParamComponent)
};
