/*
 * Shows a modal box and turns the answer into a button position. A request goes to the installed
 * handler if there is one, otherwise to a framework alert window that blocks until it is answered.
 */
#include "Prompt.h"

namespace
{
    std::function<int (const Prompt::Request&)>& handler()
    {
        // Created on the first call and returned by reference, so show reads the same object that
        // setHandler replaces.
        static std::function<int (const Prompt::Request&)> h;
        return h;
    }

    juce::MessageBoxIconType iconType (Prompt::Icon icon)
    {
        switch (icon)
        {
            case Prompt::Icon::question: return juce::MessageBoxIconType::QuestionIcon;
            case Prompt::Icon::info:     return juce::MessageBoxIconType::InfoIcon;
            case Prompt::Icon::warning:
            default:                     return juce::MessageBoxIconType::WarningIcon;
        }
    }

    int showAlertWindow (const Prompt::Request& r)
    {
        juce::AlertWindow window (r.title, r.message, iconType (r.icon));
        for (int i = 0; i < r.buttons.size(); ++i)
        {
            // The first test wins, so a lone button answers to return and has no escape key.
            const auto key = i == 0 ? juce::KeyPress (juce::KeyPress::returnKey)
                           : i == r.buttons.size() - 1 ? juce::KeyPress (juce::KeyPress::escapeKey)
                                                        : juce::KeyPress();
            // Ids start at 1 because 0 stands for a dismissed box; taking 1 off below makes that
            // -1.
            window.addButton (r.buttons[i], i + 1, key);
        }
       #if JUCE_MODAL_LOOPS_PERMITTED
        return window.runModalLoop() - 1;
       #else
        return -1;
       #endif
    }
}

int Prompt::show (Icon icon, const juce::String& title, const juce::String& message,
                  const juce::StringArray& buttons)
{
    const Request request { icon, title, message, buttons };
    if (auto& h = handler())
        return h (request);
    return showAlertWindow (request);
}

void Prompt::setHandler (std::function<int (const Request&)> h)
{
    handler() = std::move (h);
}
