/*
 * Answers a file request either through an installed handler, which takes precedence, or through
 * JUCE's blocking file chooser.
 */
#include "FileDialogs.h"

namespace
{
    std::function<juce::File (const FileDialogs::Request&)>& handler()
    {
        // Built on first use, so a handler can be installed even during static initialisation.
        static std::function<juce::File (const FileDialogs::Request&)> h;
        return h;
    }
}

juce::File FileDialogs::choose (Mode mode, const juce::String& title,
                                const juce::File& initialFile, const juce::String& patterns)
{
    const Request request { mode, title, initialFile, patterns };
    if (auto& h = handler())
        return h (request);

   #if JUCE_MODAL_LOOPS_PERMITTED
    juce::FileChooser chooser (title, initialFile, patterns);
    // The true makes the save dialog ask before overwriting an existing file.
    const bool chosen = mode == Mode::open ? chooser.browseForFileToOpen()
                                           : chooser.browseForFileToSave (true);
    return chosen ? chooser.getResult() : juce::File();
   #else
    // Without modal loops the caller sees the same result as a cancel.
    return {};
   #endif
}

void FileDialogs::setHandler (std::function<juce::File (const Request&)> h)
{
    handler() = std::move (h);
}
