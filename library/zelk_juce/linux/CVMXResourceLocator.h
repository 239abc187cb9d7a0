#pragma once

#include <juce_core/juce_core.h>

// Finds a resource file by name and extension. Searched in order: the folder
// "Resources" beside the executable (the build tree), "../share/soundeditor"
// from the executable's folder (an installed program, wherever installed),
// then the data folder of the configured install prefix. Message thread only.
class CVMXResourceLocator
{
public:
    // The existing regular file "name.extension" in the first folder holding
    // it, or a default juce::File. A name or extension that could leave the
    // folder (a path separator, "..", a leading "~") or an empty name finds nothing.
    static juce::File locate (const juce::String& name, const juce::String& extension);

    // The folders locate searches, in order.
    static juce::Array<juce::File> getSearchFolders();
    // The default folders for a program at that path.
    static juce::Array<juce::File> searchFoldersFor (const juce::File& executable);

    // Searches this one folder instead of the default ones; a default
    // juce::File restores them. For tests.
    static void setSearchFolder (const juce::File& folder);

private:
    static juce::File& overrideFolder();

    CVMXResourceLocator() = delete;
};
