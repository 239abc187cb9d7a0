#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The open and save dialogs, replaceable by tests. Message thread only.
class FileDialogs
{
public:
    enum class Mode { open, save };

    struct Request
    {
        Mode mode;
        juce::String title;
        juce::File initialFile;
        juce::String patterns;
    };

    // The file chosen, or a default juce::File when the user cancelled.
    static juce::File choose (Mode mode, const juce::String& title,
                              const juce::File& initialFile, const juce::String& patterns);

    static void setHandler (std::function<juce::File (const Request&)> handler);

private:
    FileDialogs() = delete;
};
