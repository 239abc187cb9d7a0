/*
 * Moves library files between disk and the editor's lists. A file is read into the slot whose
 * number is the factory list's open-file count; only when the result satisfies the caller does the
 * list show new rows and the count go up. Saving builds an image from the device list in the data
 * model's buffer and writes that. Closing empties the factory list and sets the count back to 0,
 * so the next file goes into slot 0.
 */
#include "LibraryFileCommands.h"

#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "FileDialogs.h"
#include "HostAccess.h"
#include "LibraryFile.h"
#include "Prompt.h"

// m_iFileCount must be below 3 on entry; open tests that before it calls. A rejected file leaves
// the count alone, so the next file is read into the same slot.
bool LibraryFileCommands::readIntoNextSlot (const juce::File& file, CProgNameTable2& factory, Append when)
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr)
        return false;

    const int slot = factory.m_iFileCount;
    const int read = LibraryFile::readIntoSlot (file, *dc, slot,
                                                [&factory, slot] (const juce::String& name) { factory.setFileName (slot, name); });
    const bool append = when == Append::whenWhole ? read == LibraryFile::kProgramBytes
                                                  : read != LibraryFile::kNotOpened;
    if (! append)
        return false;

    // The rows are updated while the count still equals the slot just read; it goes up afterwards.
    factory.UpdateProgList();
    ++factory.m_iFileCount;
    return true;
}

bool LibraryFileCommands::open (CProgNameTable* device, CProgNameTable2* factory)
{
    if (HostAccess::dataCenter() == nullptr || factory == nullptr)
        return false;

    if (factory->m_iFileCount >= 3)
    {
        Prompt::show (Prompt::Icon::warning, "File Open Error:", "Can't open more than 3 files.", { "  OK  " });
        return false;
    }

    const juce::File file = FileDialogs::choose (FileDialogs::Mode::open, "Open", juce::File(), "*.zlf");
    if (file == juce::File() || ! readIntoNextSlot (file, *factory, Append::whenWhole))
        return false;

    if (device != nullptr)
        device->deselectAllRows();
    return true;
}

void LibraryFileCommands::save (CProgNameTable* device)
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr || device == nullptr)
        return;

    const juce::File chosen = FileDialogs::choose (FileDialogs::Mode::save, "",
                                                   juce::File::getCurrentWorkingDirectory(), "*.zlf");
    if (chosen == juce::File())
        return;

    // The next save dialog starts in this folder, since it opens at the current working directory.
    chosen.getParentDirectory().setAsCurrentWorkingDirectory();

    juce::File target = chosen;
    if (chosen.getFileExtension() != ".zlf")
    {
        // The extension is added, not swapped: bank.v2 becomes bank.v2.zlf. That is not the name
        // picked in the dialog, so replacing such a file is confirmed here.
        target = chosen.getParentDirectory().getChildFile (chosen.getFileName() + ".zlf");
        if (target.exists()
            && Prompt::show (Prompt::Icon::warning, "Confirm Save As:",
                             target.getFileName() + " already exists.\n\rDo you want to replace it?",
                             { " Yes ", "  No  " }) != 0)
            return;
    }

    LibraryFile::fillSaveImage (dc->m_ucSaveImage, *device);
    const auto result = LibraryFile::write (target, dc->m_ucSaveImage);
    if (result == LibraryFile::WriteResult::written)
        return;

    // Either no file could be made there, or the bytes did not all arrive.
    const char* message = result == LibraryFile::WriteResult::cannotOpen
                              ? "This file (or this location) is set to read-only.\n\r"
                                "Try again with a different file name (or a different location)."
                              : "The file could not be written completely (the disk may be full).\n\r"
                                "The file that was there is left as it was.";
    Prompt::show (Prompt::Icon::warning, "File Save Error:", message, { "  OK  " });
}

void LibraryFileCommands::close (CProgNameTable* device, CProgNameTable2* factory)
{
    if (factory != nullptr)
    {
        factory->Close();
        factory->m_iFileCount = 0;
    }

    auto* dc = HostAccess::dataCenter();
    if (dc != nullptr && dc->m_iActiveList == 0 && device != nullptr)
        device->deselectAllRows();
}
