/*
 * Checks the library file format and its save and load code against real files in a temporary
 * folder. A save runs in two steps: fillSaveImage turns the program table into the 6432-byte image
 * held by the DataCenter, and write puts that image on disk. A load goes the other way, with
 * readIntoSlot copying the bytes after the header into one of three slots and passing the slot's
 * name to a callback. The tests compare raw bytes at fixed offsets, so a change of layout shows
 * even if saving and loading still agree with each other. The last tests watch how write replaces
 * a file: its folder, names and permission bits.
 */
#include "CProgNameTable.h"
#include "FileBytes.h"
#include "DataCenter.h"
#include "LibraryFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <sys/stat.h>

namespace
{
    // Spelled as hexOf prints it, upper case with one space between bytes; the space that ends the
    // first piece joins it to the second.
    const juce::String kHeaderHex = "5A 4C 46 50 52 4F 47 31 30 30 "   // "ZLFPROG100"
                                    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

    // toHexString puts a space after each byte by default but writes lower-case digits, hence the
    // upper-casing before a comparison.
    juce::String hexOf (const void* data, size_t size)
    {
        return juce::String::toHexString (data, (int) size).toUpperCase();
    }

    std::vector<unsigned char> bytesOf (const juce::File& file) { return FileBytes::read (file); }

    // Returns void because ASSERT_TRUE needs that. A failure leaves this helper only; the calling
    // test is marked as failed but runs on.
    void writeBytes (const juce::File& file, const std::vector<unsigned char>& bytes)
    {
        ASSERT_TRUE (FileBytes::write (file, bytes)) << file.getFullPathName();
    }

    // A name of exactly `bytes` bytes ending in ".zlf".
    juce::String nameOfLength (int bytes) { return juce::String::repeatedString ("n", bytes - 4) + ".zlf"; }

    // The mask drops the file type and keeps the permission, set-id and sticky bits. -1 means that
    // stat failed, a value no real mode can have.
    int modeOf (const juce::File& file)
    {
        struct stat st {};
        return ::stat (file.getFullPathName().toRawUTF8(), &st) == 0 ? (int) (st.st_mode & 07777) : -1;
    }

    // Every name in the folder, hidden ones included, sorted, one a line.
    juce::String namesIn (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
            names.add (f.getFileName());
        // A folder search promises no order, so the names are sorted, case-sensitively, before
        // they are compared with a fixed text.
        names.sort (false);
        return names.joinIntoString ("\n");
    }

    // A distinct byte for every place, so that a shifted or swapped program shows.
    unsigned char patternByte (int i, int j) { return (unsigned char) ((i * 7 + j * 3) % 100); }

    // 32 bytes of header (any), then 200 programs of the pattern.
    std::vector<unsigned char> fileImage (unsigned char headerByte)
    {
        // The whole image starts as the header byte and the loops overwrite all but the first 32
        // bytes. The last index written is 32 + 32 * 199 + 31 = 6431, the end of the 6432 bytes.
        std::vector<unsigned char> bytes (LibraryFile::kFileBytes, headerByte);
        for (int i = 0; i < 200; ++i)
            for (int j = 0; j < 32; ++j)
                bytes[(size_t) (32 + 32 * i + j)] = patternByte (i, j);
        return bytes;
    }

    // GoogleTest builds a new fixture for each test, so the table, the slots and the recorded
    // names never carry over from one test to the next.
    class LibraryFileTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The random part keeps test runs that go on at the same time out of each other's
            // folder.
            dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("LibraryFileTest_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), "");
            ASSERT_TRUE (dir.createDirectory().wasOk());
            table.setSize (265, 316);
            table.initialize();
            for (int i = 0; i < 200; ++i)
                for (int j = 0; j < 32; ++j)
                    table.setProgParam (i, j, patternByte (i, j));
        }

        void TearDown() override
        {
            // The opener is set through a static call and outlives the test that set it, while its
            // lambda refers to that test's locals. Clearing it here also covers a test that an
            // ASSERT ended early.
            LibraryFile::setStreamOpener ({});
            dir.deleteRecursively();
        }

        // Reads into the slot, recording every name handed to the slot.
        int read (const juce::File& file, int slot)
        {
            // Names are appended, so a test that reads more than once clears the list before each
            // read.
            return LibraryFile::readIntoSlot (file, dc, slot,
                                              [this] (const juce::String& name) { names.add (name); });
        }

        juce::File dir;
        CProgNameTable table;
        DataCenter dc;
        juce::StringArray names;
    };
}

TEST_F (LibraryFileTest, SavedFileHasHeaderProgramsAtTheirOffsetsAndExactSize)
{
    // 300 is 0x12C, so the file gets 2C. It is byte 5 of program 0, the sixth byte compared at
    // offset 32 below.
    table.setProgParam (0, 5, 300);    // only the low eight bits reach the file
    table.setProgParam (199, 31, 0x42);

    // The image is a copy taken now: table edits must come before this call, as write sees only
    // the image.
    LibraryFile::fillSaveImage (dc.m_ucSaveImage, table);
    const juce::File file = dir.getChildFile ("bank.zlf");
    ASSERT_EQ (LibraryFile::WriteResult::written, LibraryFile::write (file, dc.m_ucSaveImage));

    const auto bytes = bytesOf (file);
    ASSERT_EQ (6432u, bytes.size());
    EXPECT_EQ (kHeaderHex, hexOf (bytes.data(), 32));
    EXPECT_EQ (juce::String ("00 03 06 09 0C 2C"), hexOf (bytes.data() + 32, 6));
    // Program 1 starts at 32 + 32 = 64, and its pattern is 7, 10, 13.
    EXPECT_EQ (juce::String ("07 0A 0D"), hexOf (bytes.data() + 64, 3));
    EXPECT_EQ (0x42, bytes[6431]);
    for (int i = 1; i < 200; ++i)
        EXPECT_EQ (patternByte (i, 0), bytes[(size_t) (32 + 32 * i)]) << "program " << i;
}

TEST_F (LibraryFileTest, SavingOverALongerFileLeavesExactlyTheNewBytes)
{
    const juce::File file = dir.getChildFile ("old.zlf");
    // Longer than an image by 3568 bytes and of another value, so both an append and a missing
    // truncation would show.
    writeBytes (file, std::vector<unsigned char> (10000, 0xEE));

    LibraryFile::fillSaveImage (dc.m_ucSaveImage, table);
    ASSERT_EQ (LibraryFile::WriteResult::written, LibraryFile::write (file, dc.m_ucSaveImage));

    const auto bytes = bytesOf (file);
    ASSERT_EQ (6432u, bytes.size());
    EXPECT_EQ (0, std::memcmp (bytes.data(), dc.m_ucSaveImage, 6432));
}

TEST_F (LibraryFileTest, WriteThatCannotOpenItsTargetSaysSo)
{
    // Two links naming each other end nowhere.
    const auto loopA = dir.getChildFile ("a.zlf"), loopB = dir.getChildFile ("b.zlf");
    // The file the call is made on is what the link points to: this makes b point to a, and the
    // next line a point to b.
    ASSERT_TRUE (loopA.createSymbolicLink (loopB, false));
    ASSERT_TRUE (loopB.createSymbolicLink (loopA, false));

    // A parent folder that does not exist, a target that is itself a folder, and the link loop.
    const juce::File targets[] = { dir.getChildFile ("missing folder").getChildFile ("bank.zlf"), dir, loopA };
    LibraryFile::fillSaveImage (dc.m_ucSaveImage, table);
    for (const auto& target : targets)
        EXPECT_EQ (LibraryFile::WriteResult::cannotOpen, LibraryFile::write (target, dc.m_ucSaveImage))
            << target.getFullPathName();
    EXPECT_FALSE (targets[0].exists());
    EXPECT_TRUE (loopA.isSymbolicLink() && loopB.isSymbolicLink());
    // The count of two also shows that "missing folder" was not created on the way.
    EXPECT_EQ (2, dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"))
        << "nothing made beside the links";
}

TEST_F (LibraryFileTest, SavedFileReadsBackIntoTheSlotWithItsName)
{
    // Needs nine bits; the slot must hold 0xFF, which is why the comparison below masks the
    // table's value.
    table.setProgParam (10, 3, 0x1FF);
    LibraryFile::fillSaveImage (dc.m_ucSaveImage, table);
    const juce::File file = dir.getChildFile ("Live Set.zlf");
    ASSERT_EQ (LibraryFile::WriteResult::written, LibraryFile::write (file, dc.m_ucSaveImage));

    // Fills all three slots, so that a write outside slot 1 can be noticed.
    std::memset (dc.m_ucLibSlot, 0x55, sizeof (dc.m_ucLibSlot));
    EXPECT_EQ (6400, read (file, 1));

    EXPECT_EQ (juce::StringArray ("Live Set"), names);
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 32; ++j)
            ASSERT_EQ (table.getProgParam (i, j) & 0xff, dc.m_ucLibSlot[1][32 * i + j]) << i << ":" << j;
    EXPECT_EQ (0x55, dc.m_ucLibSlot[0][0]);
    EXPECT_EQ (0x55, dc.m_ucLibSlot[2][6399]);
}

// The header is never looked at; the answer is the number of program bytes that arrived.
TEST_F (LibraryFileTest, ReadTakesWhatFollowsTheFirst32Bytes)
{
    auto foreign = fileImage (0xAB);
    auto longer = fileImage (0x00);
    longer.insert (longer.end(), 100, 0xEE);
    auto shorter = fileImage (0x00);
    // 100 program bytes are three whole programs and the first four bytes of a fourth.
    shorter.resize (32 + 100);

    struct Case
    {
        const char* fileName;
        std::vector<unsigned char> bytes;
        int expectedRead;
    };
    const std::vector<Case> cases = {
        { "foreign.zlf", foreign, 6400 },
        { "long.zlf", longer, 6400 },
        { "short.zlf", shorter, 100 },
        { "header only.zlf", std::vector<unsigned char> (20, 0x5A), 0 },
        { "empty.zlf", {}, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        const juce::File file = dir.getChildFile (c.fileName);
        writeBytes (file, c.bytes);
        std::memset (dc.m_ucLibSlot[0], 0x55, 6400);
        names.clear();

        EXPECT_EQ (c.expectedRead, read (file, 0));

        // The slot takes the file's name even when no program byte arrived, and takes it exactly
        // once.
        EXPECT_EQ (juce::StringArray (file.getFileNameWithoutExtension()), names);
        for (int k = 0; k < 6400; ++k)
        {
            // Bytes that did not arrive leave the slot as it was. For "short.zlf", byte 99 is
            // program 3, byte 3: (21 + 9) % 100 = 30; byte 100 is still 0x55.
            const int expected = k < c.expectedRead ? patternByte (k / 32, k % 32) : 0x55;
            ASSERT_EQ (expected, dc.m_ucLibSlot[0][k]) << "slot byte " << k;
        }
    }
}

TEST_F (LibraryFileTest, FileThatCannotBeOpenedChangesNothing)
{
    const juce::File folderNamedLikeAFile = dir.getChildFile ("folder.zlf");
    ASSERT_TRUE (folderNamedLikeAFile.createDirectory().wasOk());
    const juce::File good = dir.getChildFile ("good.zlf");
    writeBytes (good, fileImage (0));

    struct Case
    {
        juce::File file;
        int slot;
    };
    // The last two cases name a readable file, so only the slot number can be the reason for the
    // refusal.
    const Case cases[] = {
        { dir.getChildFile ("missing.zlf"), 0 },
        { folderNamedLikeAFile, 0 },
        { good, 3 },     // there is no fourth slot
        { good, -1 },
    };

    std::memset (dc.m_ucLibSlot, 0x55, sizeof (dc.m_ucLibSlot));
    for (const auto& c : cases)
        EXPECT_EQ (LibraryFile::kNotOpened, read (c.file, c.slot)) << c.file.getFileName() << " slot " << c.slot;

    // Unlike an empty file, which opens and names its slot, a refused read never calls the
    // callback.
    EXPECT_TRUE (names.isEmpty());
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 6400; ++k)
            ASSERT_EQ (0x55, dc.m_ucLibSlot[s][k]);
}

TEST_F (LibraryFileTest, SlotIsNamedWithoutTheLastExtensionOnly)
{
    // Only the part after the last dot goes, in either case of letters; a name without a dot stays
    // whole.
    const char* fileNames[][2] = {
        { "a.b.zlf", "a.b" },
        { "Live Set.zlf", "Live Set" },
        { "bank.ZLF", "bank" },
        { "noextension", "noextension" },
    };
    for (const auto& f : fileNames)
    {
        const juce::File file = dir.getChildFile (f[0]);
        writeBytes (file, fileImage (0));
        names.clear();
        EXPECT_EQ (6400, read (file, 2));
        EXPECT_EQ (juce::StringArray (f[1]), names);
    }
}

// The new file is made beside the target under a name of its own: files left
// there (say by a save that was cut off) are neither used nor touched.
TEST_F (LibraryFileTest, WriteLeavesNothingButTheTargetBehind)
{
    const juce::File file = dir.getChildFile ("bank.zlf");
    const juce::File leftOvers[] = { dir.getChildFile (".bank.zlf.saving"), dir.getChildFile (".zlf-00000000") };
    for (const auto& leftOver : leftOvers)
        writeBytes (leftOver, std::vector<unsigned char> (7, 0x33));

    LibraryFile::fillSaveImage (dc.m_ucSaveImage, table);
    ASSERT_EQ (LibraryFile::WriteResult::written, LibraryFile::write (file, dc.m_ucSaveImage));
    // The first write creates the target and this one replaces it; neither may leave a file of its
    // own.
    ASSERT_EQ (LibraryFile::WriteResult::written, LibraryFile::write (file, dc.m_ucSaveImage));

    EXPECT_EQ (0, std::memcmp (bytesOf (file).data(), dc.m_ucSaveImage, 6432));
    for (const auto& leftOver : leftOvers)
        EXPECT_EQ (std::vector<unsigned char> (7, 0x33), bytesOf (leftOver)) << leftOver.getFileName();
    EXPECT_EQ (juce::String (".bank.zlf.saving\n.zlf-00000000\nbank.zlf"), namesIn (dir));
}

// The system takes names of up to 255 bytes; the new file beside the target
// must not need more.
TEST_F (LibraryFileTest, WriteUnderTheLongestNamesMakesTheFileAndNothingElse)
{
    LibraryFile::fillSaveImage (dc.m_ucSaveImage, table);
    // At 255 bytes not one more fits, so a working name made by adding to the target's name would
    // fail here.
    for (const int length : { 250, 255 })
    {
        SCOPED_TRACE (length);
        const juce::File file = dir.getChildFile (nameOfLength (length));
        ASSERT_EQ (length, (int) std::strlen (file.getFileName().toRawUTF8()));

        EXPECT_EQ (LibraryFile::WriteResult::written, LibraryFile::write (file, dc.m_ucSaveImage));

        const auto bytes = bytesOf (file);
        ASSERT_EQ (6432u, bytes.size());
        EXPECT_EQ (kHeaderHex, hexOf (bytes.data(), 32));
        EXPECT_EQ (0, std::memcmp (bytes.data(), dc.m_ucSaveImage, 6432));
        EXPECT_EQ (file.getFileName(), namesIn (dir));
        // Each pass expects a single name in the folder, so the file must go before the next.
        file.deleteFile();
    }
}

// Whatever the target's name, the new file has a short hidden name in the
// target's folder; it exists and is empty before the stream that fills it is
// opened, and has the replaced file's permission bits by the first byte.
TEST_F (LibraryFileTest, NewFileIsShortNamedAndMadeBeforeItsStreamOpens)
{
    struct Seen
    {
        juce::File file;
        bool existed = false;
        juce::int64 size = -1;
        // -1 stands for no byte written yet.
        int modeAtFirstByte = -1;
    };

    // Notes the file's permission bits when the first bytes arrive.
    class ModeNotingStream : public juce::FileOutputStream
    {
    public:
        ModeNotingStream (const juce::File& f, Seen& seen) : juce::FileOutputStream (f), m_seen (seen) {}

        bool write (const void* data, size_t numBytes) override
        {
            // Only the first call records the mode, and it does so before handing the bytes on, so
            // the file has no content yet.
            if (m_seen.modeAtFirstByte < 0)
                m_seen.modeAtFirstByte = modeOf (getFile());
            return juce::FileOutputStream::write (data, numBytes);
        }

    private:
        Seen& m_seen;
    };

    Seen seen;
    int opened = 0;
    LibraryFile::setStreamOpener ([&seen, &opened] (const juce::File& f)
    {
        ++opened;
        // Must come before the stream is made, since opening it could create the file. Assigning a
        // whole Seen also sets modeAtFirstByte back to -1 for each pass.
        seen = { f, f.existsAsFile(), f.getSize() };
        return std::make_unique<ModeNotingStream> (f, seen);
    });

    LibraryFile::fillSaveImage (dc.m_ucSaveImage, table);
    for (const int length : { 5, 8, 250, 255 })
    {
        SCOPED_TRACE (length);
        const juce::File file = dir.getChildFile (nameOfLength (length));
        ASSERT_TRUE (FileBytes::write (file, std::vector<unsigned char> (100, 0x11)));
        // chmod is not subject to the umask, so the old file has exactly these bits.
        ASSERT_EQ (0, ::chmod (file.getFullPathName().toRawUTF8(), 0640));
        opened = 0;

        ASSERT_EQ (LibraryFile::WriteResult::written, LibraryFile::write (file, dc.m_ucSaveImage));

        ASSERT_EQ (1, opened);
        const auto& s = seen;
        EXPECT_EQ (dir, s.file.getParentDirectory());
        EXPECT_TRUE (s.file.getFileName().startsWithChar ('.')) << s.file.getFileName();
        // The bound is the same for a 5-byte and a 255-byte target, so the name cannot be built
        // from the target's.
        EXPECT_LE ((int) std::strlen (s.file.getFileName().toRawUTF8()), 16) << s.file.getFileName();
        EXPECT_TRUE (s.existed);
        EXPECT_EQ (0, s.size);
        // Checking the first byte as well as the end shows that the content was at no time under
        // other permissions.
        EXPECT_EQ (0640, s.modeAtFirstByte);
        EXPECT_EQ (0640, modeOf (file));
        EXPECT_EQ (std::vector<unsigned char> (dc.m_ucSaveImage, dc.m_ucSaveImage + 6432), bytesOf (file));
        EXPECT_EQ (file.getFileName(), namesIn (dir));
        file.deleteFile();
    }
}
