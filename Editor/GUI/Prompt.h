#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Every modal message box and question of the system goes through here, so
// that tests can script the answers. Message thread only.
class Prompt
{
public:
    enum class Icon { warning, question, info };

    struct Request
    {
        Icon icon;
        juce::String title;
        juce::String message;
        juce::StringArray buttons;
    };

    // Shows the box and waits; answers the position of the button chosen,
    // or -1 when the box was dismissed without one.
    static int show (Icon icon, const juce::String& title, const juce::String& message,
                     const juce::StringArray& buttons);

    // Replaces the framework's boxes; an empty function restores them.
    static void setHandler (std::function<int (const Request&)> handler);

private:
    Prompt() = delete;
};
