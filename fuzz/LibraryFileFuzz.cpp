// Library files of any bytes and length, through each road that opens one: the
// start-up file (read into the next free slot and appended, as the main
// component does), the Open File... command, and a drop on the librarian page.
//
// Input: one byte choosing the file's name (low four bits), how many files are
// open already (next two) and the road (top two), then the file's bytes.

#include "FuzzHarness.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "FileDialogs.h"
#include "DataCenter.h"
#include "LibraryFile.h"
#include "ZRLibComponent.h"

namespace
{
    const juce::File& folder()
    {
        static const juce::File f = [] {
            auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getNonexistentChildFile ("soundeditor-fuzz", {}, false);
            dir.createDirectory();
            return dir;
        }();
        return f;
    }

    const char* const names[] = { "bank.zlf", "Bank.ZLF", "no extension", "two words.zlf", ".zlf", "x.zlf.txt" };
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& h = FuzzHarness::get();
    h.reset();
    if (size == 0)
        return 0;

    auto* rom = h.lib().m_ListROM;
    const int alreadyOpen = (data[0] >> 4) % 4;
    for (int i = 0; i < alreadyOpen; ++i)
    {
        rom->UpdateProgList();
        ++rom->m_iFileCount;
    }

    const auto file = folder().getChildFile (names[(data[0] & 0x0F) % 6]);
    file.replaceWithData (data + 1, size - 1);
    const int before = rom->m_iFileCount;

    switch (data[0] >> 6)
    {
        case 1:
        {
            // Open File...: the chooser answers with the file.
            FileDialogs::setHandler ([file] (const FileDialogs::Request&) { return file; });
            auto& actions = h.actions();
            actions.setProgNameTable (h.lib().m_ListRAM);
            actions.setProgNameTable2 (rom);
            actions.perform (juce::ApplicationCommandTarget::InvocationInfo (eCommandFileOpen));
            FileDialogs::setHandler ({});
            break;
        }

        case 2:
            h.lib().filesDropped ({ file.getFullPathName() }, 0, 0);
            break;

        default:
            if (rom->m_iFileCount < CProgNameTable2::kMaxFiles)
            {
                const int slot = rom->m_iFileCount;
                const int read = LibraryFile::readIntoSlot (file, h.dc(), slot,
                                                            [rom, slot] (const juce::String& name) { rom->setFileName (slot, name); });
                if (read > LibraryFile::kProgramBytes)
                    FuzzHarness::fail ("more program bytes read than a slot holds", read);
                if (read != LibraryFile::kNotOpened)
                {
                    rom->UpdateProgList();
                    ++rom->m_iFileCount;
                }
            }
            break;
    }

    if (rom->m_iFileCount < before || rom->m_iFileCount > before + 1)
        FuzzHarness::fail ("an open-file count that moved by more than one file", rom->m_iFileCount);
    // Every row of the files, every column, reads back without a fault.
    for (int row = 200; row < rom->getNumRows(); ++row)
        for (int column = 1; column <= 4; ++column)
            rom->getCellText (row, column);

    file.deleteFile();
    h.checkInvariants();
    h.inputDone();
    return 0;
}
