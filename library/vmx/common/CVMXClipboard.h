#pragma once

#include <juce_core/juce_core.h>

// The clipboard's text format name. Nothing in the system reads it.
class CVMXClipboard
{
public:
    static const juce::String specialFormatText;

private:
    CVMXClipboard() = delete;
};
