#pragma once

#include <juce_core/juce_core.h>

// Whether the program can open its X11 display, asked before the framework
// starts: without one the framework fails on its own assertions.
class DisplayCheck
{
public:
    // Empty when the display named (the value of DISPLAY, null when unset)
    // can be opened; otherwise the one line that says why the program cannot start.
    static juce::String problem (const char* displayName);

private:
    DisplayCheck() = delete;
};
