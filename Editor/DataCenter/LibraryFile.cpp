#include "LibraryFile.h"

#include "CProgNameTable.h"
#include "DataCenter.h"

#include <cerrno>
#include <cstring>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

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

namespace
{
    LibraryFile::StreamOpener& streamOpener()
    {
        static LibraryFile::StreamOpener opener;
        return opener;
    }

    std::unique_ptr<juce::FileOutputStream> openStream (const juce::File& file)
    {
        if (auto& opener = streamOpener())
            return opener (file);
        auto out = std::make_unique<juce::FileOutputStream> (file, LibraryFile::kWriteBufferBytes);
        return out->openedOk() ? std::move (out) : nullptr;
    }

    // As many links as the system itself follows in one path.
    constexpr int kMaxLinksFollowed = 40;

    // The file a chain of symbolic links ends at (it may not exist yet); the
    // file itself when it is no link; none for a chain that does not end.
    juce::File followLinks (juce::File file)
    {
        for (int i = 0; i < kMaxLinksFollowed; ++i)
        {
            if (! file.isSymbolicLink())
                return file;
            file = file.getLinkedTarget();
        }
        return {};
    }

    // The permission bits of an existing file, -1 when there is none.
    int permissionsOf (const juce::File& file)
    {
       #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
        struct stat st {};
        if (::stat (file.getFullPathName().toRawUTF8(), &st) != 0)
            return -1;
        return (int) (st.st_mode & 0777);
       #else
        juce::ignoreUnused (file);
        return -1;
       #endif
    }

    bool setPermissions (const juce::File& file, int permissions)
    {
       #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
        return permissions < 0 || ::chmod (file.getFullPathName().toRawUTF8(), (mode_t) permissions) == 0;
       #else
        juce::ignoreUnused (file, permissions);
        return true;
       #endif
    }

    // Makes a new empty file with a short hidden name of its own in the folder,
    // whatever the length of the target's name, never one that is already
    // there; none when no file can be made there. When it is to get a replaced
    // file's permissions (not -1) it starts open to its owner only, else with
    // the usual bits of a new file.
    juce::File createTempFileIn (const juce::File& folder, int permissions)
    {
        constexpr int kAttempts = 100;
        juce::Random random;
        for (int i = 0; i < kAttempts; ++i)
        {
            const juce::File temp = folder.getChildFile (".zlf-" + juce::String::toHexString (random.nextInt()).paddedLeft ('0', 8));
           #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
            const mode_t mode = permissions < 0 ? 0666 : 0600;
            const int fd = ::open (temp.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0)
            {
                ::close (fd);
                return temp;
            }
            if (errno != EEXIST)
                return {};
           #else
            juce::ignoreUnused (permissions);
            if (! temp.exists())
                return temp.create().wasOk() ? temp : juce::File();
           #endif
        }
        return {};
    }

    // Waits until what was written to the file (or a folder's entries) is on the disk.
    bool syncToDisk (const juce::File& file)
    {
       #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
        const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY);
        if (fd < 0)
            return false;
        const bool synced = ::fsync (fd) == 0;
        ::close (fd);
        return synced;
       #else
        juce::ignoreUnused (file);
        return true;
       #endif
    }
}

void LibraryFile::setStreamOpener (StreamOpener opener)
{
    streamOpener() = std::move (opener);
}

LibraryFile::WriteResult LibraryFile::write (const juce::File& chosen, const unsigned char* image)
{
    // Through a link the file it names is replaced, in its own folder, and the link stays.
    const juce::File file = followLinks (chosen);
    if (file == juce::File())
        return WriteResult::cannotOpen;

    const juce::File folder = file.getParentDirectory();
    if (file.isDirectory() || ! folder.isDirectory() || (file.exists() && ! file.hasWriteAccess()))
        return WriteResult::cannotOpen;

    const int permissions = permissionsOf (file);
    const juce::File temp = createTempFileIn (folder, permissions);
    if (temp == juce::File())
        return WriteResult::cannotOpen;

    bool ok = false;
    {
        auto out = openStream (temp);
        // The replaced file's permissions before any byte is written, so
        // that a private file's programs are never open to others.
        if (out == nullptr || ! setPermissions (temp, permissions))
        {
            out.reset();
            temp.deleteFile();
            return WriteResult::cannotOpen;
        }
        ok = out->write (image, (size_t) kFileBytes);
        out->flush();
        ok = ok && out->getStatus().wasOk();
    }

    ok = ok && syncToDisk (temp) && temp.getSize() == kFileBytes && temp.replaceFileIn (file);
    if (! ok)
    {
        temp.deleteFile();
        return WriteResult::writeFailed;
    }
    syncToDisk (folder);
    return WriteResult::written;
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
