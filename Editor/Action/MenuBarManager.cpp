#include "MenuBarManager.h"

MenuBarManager::MenuBarManager (juce::ApplicationCommandManager* commandManager)
    : m_pCommandManager (commandManager)
{
}

MenuBarManager::~MenuBarManager() = default;

juce::StringArray MenuBarManager::getMenuBarNames()
{
    return { "File", "Edit", "Option" };
}

juce::PopupMenu MenuBarManager::getMenuForIndex (int, const juce::String&)
{
    return {};
}

void MenuBarManager::menuItemSelected (int, int)
{
}
