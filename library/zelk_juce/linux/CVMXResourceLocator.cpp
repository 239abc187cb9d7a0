/*
 * Joins a name and an extension into a file name and returns the first existing match along an
 * ordered list of folders. The list is built afresh for each search that passes the name checks,
 * so a folder set as override takes effect at the next lookup and then replaces the whole list.
 */
#include "CVMXResourceLocator.h"

namespace
{
    bool isPlainFileNamePart (const juce::String& part)
    {
        return ! part.containsChar ('/') && ! part.containsChar ('\\')
            && ! part.contains ("..");
    }
}

juce::File& CVMXResourceLocator::overrideFolder()
{
    static juce::File folder;
    return folder;
}

void CVMXResourceLocator::setSearchFolder (const juce::File& folder)
{
    overrideFolder() = folder;
}

juce::Array<juce::File> CVMXResourceLocator::getSearchFolders()
{
    if (overrideFolder() != juce::File())
        return { overrideFolder() };
    return searchFoldersFor (juce::File::getSpecialLocation (juce::File::currentExecutableFile));
}

juce::Array<juce::File> CVMXResourceLocator::searchFoldersFor (const juce::File& executable)
{
    const juce::File programFolder = executable.getParentDirectory();
    juce::Array<juce::File> folders;
    folders.add (programFolder.getChildFile ("Resources"));
    // A program in /opt/app/bin gets /opt/app/share/soundeditor here.
    folders.add (programFolder.getSiblingFile ("share").getChildFile ("soundeditor"));
#ifdef SOUNDEDITOR_DATA_DIR
    folders.addIfNotAlreadyThere (juce::File (SOUNDEDITOR_DATA_DIR));
#endif
    return folders;
}

juce::File CVMXResourceLocator::locate (const juce::String& name, const juce::String& extension)
{
    // "~" would make the name a home folder path.
    if (name.isEmpty() || name.startsWithChar ('~')
        || ! isPlainFileNamePart (name) || ! isPlainFileNamePart (extension))
        return {};

    const juce::String fileName = extension.isEmpty() ? name : name + "." + extension;
    for (const auto& folder : getSearchFolders())
    {
        const juce::File file = folder.getChildFile (fileName);
        // The parent must be the searched folder itself, which backs up the checks on the name; a
        // directory of that name does not count as a match.
        if (file.getParentDirectory() == folder && file.existsAsFile())
            return file;
    }
    return {};
}
