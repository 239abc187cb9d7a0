/*
 * Builds each menu afresh from a static table of command IDs, so the order and grouping of items
 * are changed there alone. JUCE's command manager supplies the text and state of an item and runs
 * its command when picked.
 */
#include "MenuBarManager.h"

#include "ActionManager.h"

namespace
{
    const char* const names[] = { "File", "Edit", "Option" };

    // Zero is free for this because JUCE does not accept it as a command ID.
    constexpr int kSeparator = 0;

    // The menus top to bottom, kSeparator for a separator.
    const std::initializer_list<int> menus[] = {
        { eCommandFileOpen, eCommandFileSave, eCommandFileClose, kSeparator, eCommandWriteCurProg, kSeparator,
          eCommandTxAll, eCommandRxAll },
        { eCommandClear, eCommandCopy, eCommandPaste },
        { eCommandMidiSetup, eCommandAbout },
    };
}

MenuBarManager::MenuBarManager (juce::ApplicationCommandManager* commandManager)
    : m_pCommandManager (commandManager)
{
}

MenuBarManager::~MenuBarManager() = default;

juce::StringArray MenuBarManager::getMenuBarNames()
{
    return juce::StringArray (names, (int) std::size (names));
}

juce::PopupMenu MenuBarManager::getMenuForIndex (int topLevelMenuIndex, const juce::String&)
{
    juce::PopupMenu menu;
    // names and menus run in parallel, so index 1 is "Edit" in both; an index outside the table
    // gives an empty menu.
    if (m_pCommandManager == nullptr || ! juce::isPositiveAndBelow (topLevelMenuIndex, (int) std::size (menus)))
        return menu;

    for (const int id : menus[topLevelMenuIndex])
    {
        if (id == kSeparator)
            menu.addSeparator();
        else
            menu.addCommandItem (m_pCommandManager, id);
    }
    return menu;
}

// Empty because items added with addCommandItem are invoked through the command manager.
void MenuBarManager::menuItemSelected (int, int)
{
}
