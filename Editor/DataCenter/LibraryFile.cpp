#include "LibraryFile.h"

#include "CProgNameTable.h"
#include "DataCenter.h"

#include <cstring>

const char LibraryFile::ucHeader[10] = { 'Z', 'L', 'F', 'P', 'R', 'O', 'G', '1', '0', '0' };

static_assert (LibraryFile::kFileBytes == DataCenter::kLibFileBytes, "save image size");
static_assert (LibraryFile::kProgramBytes == DataCenter::kLibSlotBytes, "library slot size");

void LibraryFile::fillSaveImage (unsigned char* image, CProgNameTable& userPrograms)
{
    std::memset (image, 0, kHeaderBytes);
    std::memcpy (image, ucHeader, sizeof (ucHeader));

    for (int i = 0; i < DataCenter::kNumUserProgs; ++i)
        for (int j = 0; j < DataCenter::kProgBytes; ++j)
            image[kHeaderBytes + DataCenter::kProgBytes * i + j] = (unsigned char) userPrograms.getProgParam (i, j);
}

LibraryFile::WriteResult LibraryFile::write (const juce::File& file, const unsigned char* image)
{
    juce::FileOutputStream out (file, kWriteBufferBytes);
    if (! out.openedOk())
        return WriteResult::cannotOpen;

    // The stream opens at the end of an existing file: start again from an empty one.
    if (! out.setPosition (0) || out.truncate().failed())
        return WriteResult::writeFailed;

    const bool wrote = out.write (image, (size_t) kFileBytes);
    out.flush();
    return wrote && out.getStatus().wasOk() ? WriteResult::written : WriteResult::writeFailed;
}

int LibraryFile::readIntoSlot (const juce::File& file, DataCenter& dataCenter, int slot,
                               const std::function<void (const juce::String& name)>& setSlotName)
{
    // A slot beyond the third has no storage; a folder is no library file.
    if (! juce::isPositiveAndBelow (slot, DataCenter::kNumLibSlots) || file.isDirectory())
        return kNotOpened;

    std::unique_ptr<juce::FileInputStream> in (file.createInputStream());
    if (in == nullptr)
        return kNotOpened;

    if (setSlotName)
        setSlotName (file.getFileNameWithoutExtension());

    in->skipNextBytes (kHeaderBytes);

    unsigned char* dest = dataCenter.m_ucLibSlot[slot];
    int total = 0;
    while (total < kProgramBytes)
    {
        const int got = in->read (dest + total, kProgramBytes - total);
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}
