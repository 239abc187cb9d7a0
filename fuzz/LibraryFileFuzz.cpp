// Library files of any bytes and length, read into the next free slot and
// appended to the factory and file list, as every road that opens one does.
//
// Input: one byte naming the file (its extension and how many files are open
// already), then the file's bytes.

#include "FuzzHarness.h"

#include "CProgNameTable2.h"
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
        // Every row of the file, every column, reads back without a fault.
        for (int row = 200 + 200 * slot; row < rom->getNumRows(); ++row)
            for (int column = 1; column <= 4; ++column)
                rom->getCellText (row, column);
    }

    file.deleteFile();
    h.checkInvariants();
    h.inputDone();
    return 0;
}
