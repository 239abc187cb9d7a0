#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The menu bar model: "File", "Edit" and "Option", built from the commands. Message thread only.
class MenuBarManager : public juce::MenuBarModel
{
public:
    explicit MenuBarManager (juce::ApplicationCommandManager* commandManager);
    ~MenuBarManager() override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    juce::ApplicationCommandManager* m_pCommandManager = nullptr;   // not owned

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuBarManager)
};
