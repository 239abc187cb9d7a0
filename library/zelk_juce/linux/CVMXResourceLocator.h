#pragma once

#include <juce_core/juce_core.h>

// Finds a resource file by name and extension. Searched in order: the folder
// "Resources" beside the executable, then the installed data folder. Message thread only.
class CVMXResourceLocator
{
public:
    // The existing regular file "name.extension" in the first folder holding
    // it, or a default juce::File. A name or extension that could leave the
    // folder (a path separator, "..", a leading "~") or an empty name finds nothing.
    static juce::File locate (const juce::String& name, const juce::String& extension);

    // The folders locate searches, in order.
    static juce::Array<juce::File> getSearchFolders();

    // Searches this one folder instead of the default ones; a default
    // juce::File restores them. For tests.
    static void setSearchFolder (const juce::File& folder);

private:
    static juce::File& overrideFolder();

    CVMXResourceLocator() = delete;
};
