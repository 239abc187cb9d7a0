#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The About dialog: a hidden child of the main component, shown modally. Message thread only.
class CAboutDialogComponent : public juce::Component
{
public:
    CAboutDialogComponent();
    ~CAboutDialogComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CAboutDialogComponent)
};
