#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZRLibComponent;
class ActionManager;

// The window's content: the pages, the panels and the command target.
class MainComponent : public juce::Component,
                      public juce::ChangeListener
{
public:
    MainComponent();
    ~MainComponent() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void setEditTabEnable (bool enable);

    ZRLibComponent* m_pLibComponent = nullptr;   // owned child
    ActionManager* m_pActionManager = nullptr;   // owned

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
