#pragma once

#include <juce_core/juce_core.h>

// The tools that drive a window on a display from outside as a user would,
// each run to its end while the message loop keeps the window alive. A tool
// that fails or does not end within 20 s fails the running test.
class DisplayTools
{
public:
    // The command's output, trimmed.
    static juce::String run (const juce::StringArray& command);
    static juce::String xdotool (juce::StringArray args);

    // The X window of that name once it shows (its first line of xdotool's answer).
    static juce::String findWindow (const juce::String& name);

    // The whole screen as <name>.png in SOUNDEDITOR_ARTEFACTS; nothing when that is not set.
    static void screenshot (const juce::String& name);

private:
    DisplayTools() = delete;
};
