// Open File..., Save As... and Close File(s) through the file dialogs and the
// message boxes, and a save that never leaves a broken or stray file.

#include "CommandFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "FileBytes.h"
#include "LibraryFile.h"
#include "ZRLibComponent.h"

#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
    const std::string kSaveError = "File Save Error: | This file (or this location) is set to read-only.\n\r"
                                   "Try again with a different file name (or a different location). |   OK  ";
    const std::string kWriteError = "File Save Error: | The file could not be written completely (the disk may be full).\n\r"
                                    "The file that was there is left as it was. |   OK  ";

    std::vector<unsigned char> bytesOf (const juce::File& file) { return FileBytes::read (file); }

    void writeBytes (const juce::File& file, const std::vector<unsigned char>& bytes)
    {
        ASSERT_TRUE (FileBytes::write (file, bytes)) << file.getFullPathName();
    }

    // A library file: any 32 header bytes, then programs named "<tag>nnn".
    std::vector<unsigned char> libraryImage (const juce::String& tag, int programBytes = 6400)
    {
        std::vector<unsigned char> bytes (32, 0x7A);
        for (int i = 0; i < 200; ++i)
        {
            auto program = SimulatedUnit::makeProgram (tag + juce::String::formatted ("%03d", i), i);
            bytes.insert (bytes.end(), program.begin(), program.end());
        }
        bytes.resize ((size_t) (32 + programBytes));
        return bytes;
    }

    // A file stream that takes the first `limit` bytes and then fails, as a full disk does.
    class FailingStream : public juce::FileOutputStream
    {
    public:
        FailingStream (const juce::File& target, size_t limit)
            : juce::FileOutputStream (target, LibraryFile::kWriteBufferBytes), m_left (limit) {}

        bool write (const void* data, size_t numBytes) override
        {
            const size_t taken = std::min (numBytes, m_left);
            if (taken > 0)
                juce::FileOutputStream::write (data, taken);
            m_left -= taken;
            return taken == numBytes;
        }

    private:
        size_t m_left;
    };
}

class FileCommands : public CommandFixture
{
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        m_cwd = juce::File::getCurrentWorkingDirectory();
        m_dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("FileCommands_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        ASSERT_TRUE (m_dir.createDirectory().wasOk());
        for (int p = 0; p < 200; ++p)
            setRow (p, SimulatedUnit::makeProgram (juce::String::formatted ("U%03d", p), 300 + p));
    }

    void TearDown() override
    {
        LibraryFile::setStreamOpener ({});
        m_cwd.setAsCurrentWorkingDirectory();
        m_dir.deleteRecursively();
        CommandFixture::TearDown();
    }

    // The 6432 bytes a save of the device program list must write.
    std::vector<unsigned char> expectedSave()
    {
        std::vector<unsigned char> bytes { 'Z', 'L', 'F', 'P', 'R', 'O', 'G', '1', '0', '0' };
        bytes.resize (32, 0);
        for (int p = 0; p < 200; ++p)
            for (int j = 0; j < 32; ++j)
                bytes.push_back ((unsigned char) m_lib->m_ListRAM->getProgParam (p, j));
        return bytes;
    }

    // Every name in the folder, hidden ones included, sorted, one a line.
    std::string folderContents()
    {
        juce::StringArray names;
        for (const auto& f : m_dir.findChildFiles (juce::File::findFilesAndDirectories, false))
            names.add (f.getFileName());
        names.sort (false);
        return names.joinIntoString ("\n").toStdString();
    }

    juce::String romName (int row) { return m_lib->m_ListROM->getCellText (row, 3).trimEnd(); }

    juce::File m_cwd, m_dir;
};

TEST_F (FileCommands, OpenReadsTheNextSlotAndTheCommandAppendsItsRows)
{
    auto& rom = *m_lib->m_ListROM;
    auto& ram = *m_lib->m_ListRAM;
    const auto first = m_dir.getChildFile ("Live Set.zlf");
    const auto second = m_dir.getChildFile ("studio.bank.zlf");
    writeBytes (first, libraryImage ("A"));
    writeBytes (second, libraryImage ("B"));

    ram.selectRow (9);
    choose ({ first });
    ASSERT_TRUE (invoke (0x100));
    ASSERT_EQ (1u, m_dialogs.size());
    EXPECT_EQ (FileDialogs::Mode::open, m_dialogs[0].mode);
    EXPECT_EQ (juce::String ("Open"), m_dialogs[0].title);
    EXPECT_EQ (juce::File(), m_dialogs[0].initialFile);
    EXPECT_EQ (juce::String ("*.zlf"), m_dialogs[0].patterns);

    EXPECT_EQ (1, rom.m_iFileCount);
    EXPECT_EQ (400, rom.getNumRows());
    EXPECT_EQ (juce::String ("Live Set"), rom.getFileName (0));
    EXPECT_EQ (juce::String ("A000"), romName (200));
    EXPECT_EQ (juce::String ("A199"), romName (399));
    EXPECT_EQ (0, ram.getNumSelectedRows());

    choose ({ second });
    ASSERT_TRUE (invoke (0x100));
    EXPECT_EQ (2, rom.m_iFileCount);
    EXPECT_EQ (juce::String ("studio.bank"), rom.getFileName (1));
    EXPECT_EQ (juce::String ("B007"), romName (407));
    EXPECT_TRUE (takePrompts().empty());
}

// The command, the panel's Open File button and a drop read into the next slot
// the same way, each appending its rows once; only the drop keeps the device selection.
TEST_F (FileCommands, CommandButtonAndDropEachFillTheNextSlot)
{
    auto& rom = *m_lib->m_ListROM;
    auto& ram = *m_lib->m_ListRAM;
    const juce::File files[] = { m_dir.getChildFile ("a.zlf"), m_dir.getChildFile ("b.zlf"), m_dir.getChildFile ("c.zlf") };
    for (int i = 0; i < 3; ++i)
        writeBytes (files[i], libraryImage (juce::String::charToString ((juce::juce_wchar) ('A' + i))));

    const std::function<void()> opens[] = {
        [this, &files] { choose ({ files[0] }); ASSERT_TRUE (invoke (0x100)); },
        [this, &files] { choose ({ files[1] }); m_lib->buttonClicked (m_lib->m_ButtonOpen); },
        [this, &files] { m_lib->filesDropped (juce::StringArray (files[2].getFullPathName()), 10, 10); },
    };
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        ram.selectRow (9);
        opens[i]();
        EXPECT_EQ (i + 1, rom.m_iFileCount);
        EXPECT_EQ (200 * (i + 2), rom.getNumRows());
        EXPECT_EQ (files[i].getFileNameWithoutExtension(), rom.getFileName (i));
        EXPECT_EQ (juce::String::charToString ((juce::juce_wchar) ('A' + i)) + "199", romName (200 * (i + 2) - 1));
        EXPECT_EQ (i == 2 ? 1 : 0, ram.getNumSelectedRows());
    }
    EXPECT_TRUE (takePrompts().empty());
}

TEST_F (FileCommands, OpenFailures)
{
    auto& rom = *m_lib->m_ListROM;
    const auto good = m_dir.getChildFile ("good.zlf");
    const auto shortFile = m_dir.getChildFile ("short.zlf");
    writeBytes (good, libraryImage ("G"));
    writeBytes (shortFile, libraryImage ("S", 6399));

    // Cancelled, and a file that cannot be opened: nothing read, nothing said.
    std::memset (dc().m_ucLibSlot[0], 0x55, 6400);
    choose ({ juce::File(), m_dir.getChildFile ("missing.zlf") });
    EXPECT_FALSE (m_actions->executeFileOpen());
    EXPECT_FALSE (m_actions->executeFileOpen());
    EXPECT_EQ (juce::String(), rom.getFileName (0));
    EXPECT_EQ (0x55, dc().m_ucLibSlot[0][0]);

    // A short file fills the slot and names it, but opens nothing: the slot is used again.
    choose ({ shortFile });
    ASSERT_TRUE (invoke (0x100));
    EXPECT_EQ (juce::String ("short"), rom.getFileName (0));
    EXPECT_EQ (0, rom.m_iFileCount);
    EXPECT_EQ (200, rom.getNumRows());
    EXPECT_EQ ('S' - 32, dc().m_ucLibSlot[0][0]);

    choose ({ good, good, good });
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE (invoke (0x100));
    EXPECT_EQ (juce::String ("good"), rom.getFileName (0));
    EXPECT_EQ (juce::String ("G000"), romName (200));
    EXPECT_EQ (3, rom.m_iFileCount);
    EXPECT_TRUE (takePrompts().empty());

    // A fourth: the message at once, no dialog.
    m_dialogs.clear();
    choose ({ good });
    ASSERT_TRUE (invoke (0x100));
    EXPECT_TRUE (m_dialogs.empty());
    EXPECT_EQ (std::vector<std::string> { "File Open Error: | Can't open more than 3 files. |   OK  " }, takePrompts());
    EXPECT_EQ (3, rom.m_iFileCount);
    EXPECT_EQ (800, rom.getNumRows());
}

TEST_F (FileCommands, SaveWritesExactlyTheDeviceListAndMovesTheWorkingDirectory)
{
    const auto target = m_dir.getChildFile ("bank.zlf");
    writeBytes (target, std::vector<unsigned char> (10000, 0xEE));   // longer than a library file

    choose ({ target });
    ASSERT_TRUE (invoke (0x101));
    ASSERT_EQ (1u, m_dialogs.size());
    EXPECT_EQ (FileDialogs::Mode::save, m_dialogs[0].mode);
    EXPECT_EQ (juce::String(), m_dialogs[0].title);
    EXPECT_EQ (m_cwd, m_dialogs[0].initialFile);
    EXPECT_EQ (juce::String ("*.zlf"), m_dialogs[0].patterns);

    EXPECT_TRUE (takePrompts().empty());   // ".zlf" given: no question of its own
    EXPECT_EQ (expectedSave(), bytesOf (target));
    EXPECT_EQ (6432, target.getSize());
    EXPECT_EQ ("bank.zlf", folderContents());
    EXPECT_EQ (m_dir, juce::File::getCurrentWorkingDirectory());

    // The next dialog starts in the folder of the last save; a cancel writes nothing.
    ASSERT_TRUE (invoke (0x101));
    ASSERT_EQ (2u, m_dialogs.size());
    EXPECT_EQ (m_dir, m_dialogs[1].initialFile);
    EXPECT_EQ ("bank.zlf", folderContents());
}

TEST_F (FileCommands, SaveAddsTheExtensionAndAsksBeforeReplacing)
{
    struct Case
    {
        const char* chosen;
        const char* written;
    };
    const Case cases[] = { { "bank", "bank.zlf" }, { "bank.txt", "bank.txt.zlf" }, { "bank.ZLF", "bank.ZLF.zlf" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        const auto written = m_dir.getChildFile (c.written);
        written.deleteFile();
        choose ({ m_dir.getChildFile (c.chosen) });
        m_actions->executeFileSave();
        EXPECT_TRUE (takePrompts().empty());
        EXPECT_EQ (expectedSave(), bytesOf (written));
        EXPECT_FALSE (m_dir.getChildFile (c.chosen).existsAsFile());

        // Once it exists: the question names it; No keeps it, Yes replaces it.
        const std::vector<unsigned char> old (100, 0x11);
        writeBytes (written, old);
        choose ({ m_dir.getChildFile (c.chosen), m_dir.getChildFile (c.chosen) });
        answer ({ 1, 0 });
        m_actions->executeFileSave();
        EXPECT_EQ (old, bytesOf (written));
        m_actions->executeFileSave();
        EXPECT_EQ (expectedSave(), bytesOf (written));
        const std::string question = "Confirm Save As: | " + std::string (c.written)
                                     + " already exists.\n\rDo you want to replace it? |  Yes  |   No  ";
        EXPECT_EQ ((std::vector<std::string> { question, question }), takePrompts());
    }
    EXPECT_EQ ("bank.ZLF.zlf\nbank.txt.zlf\nbank.zlf", folderContents());
}

TEST_F (FileCommands, SaveThatCannotCreateItsFileSaysSo)
{
    choose ({ m_dir.getChildFile ("no such folder").getChildFile ("bank.zlf"), m_dir.getChildFile ("folder.zlf") });
    ASSERT_TRUE (m_dir.getChildFile ("folder.zlf").createDirectory().wasOk());
    m_actions->executeFileSave();
    m_actions->executeFileSave();
    EXPECT_EQ ((std::vector<std::string> { kSaveError, kSaveError }), takePrompts());
    EXPECT_EQ ("folder.zlf", folderContents());
}

// A folder no file can be made in gets the read-only message too. Permission
// bits do not stop root, so as root only a folder of the system that takes no
// files is tried.
TEST_F (FileCommands, SaveIntoAFolderThatTakesNoFilesSaysItIsReadOnly)
{
    const auto locked = m_dir.getChildFile ("locked");
    ASSERT_TRUE (locked.createDirectory().wasOk());
    const auto earlier = libraryImage ("E");
    writeBytes (locked.getChildFile ("bank.zlf"), earlier);
    ASSERT_EQ (0, ::chmod (locked.getFullPathName().toRawUTF8(), 0555));
    const juce::ScopeGuard unlock { [&locked] { ::chmod (locked.getFullPathName().toRawUTF8(), 0755); } };

    std::vector<juce::File> targets { juce::File ("/proc").getChildFile ("bank.zlf") };
    if (::geteuid() != 0)
        targets.insert (targets.end(), { locked.getChildFile ("bank.zlf"), locked.getChildFile ("new.zlf") });

    for (const auto& target : targets)
    {
        SCOPED_TRACE (target.getFullPathName());
        choose ({ target });
        m_actions->executeFileSave();
        EXPECT_EQ (std::vector<std::string> { kSaveError }, takePrompts());
    }
    EXPECT_EQ (earlier, bytesOf (locked.getChildFile ("bank.zlf")));
    EXPECT_EQ (1, locked.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"));
}

// The longest names the system takes: the file is written and nothing is left beside it.
TEST_F (FileCommands, SaveUnderTheLongestNamesWritesTheFile)
{
    for (const int length : { 250, 255 })
    {
        SCOPED_TRACE (length);
        const auto target = m_dir.getChildFile (juce::String::repeatedString ("L", length - 4) + ".zlf");
        ASSERT_EQ ((size_t) length, std::strlen (target.getFileName().toRawUTF8()));

        choose ({ target });
        m_actions->executeFileSave();

        EXPECT_EQ (std::vector<std::string>(), takePrompts());
        const auto bytes = bytesOf (target);
        EXPECT_EQ (6432u, bytes.size());
        EXPECT_EQ (expectedSave(), bytes);
        EXPECT_EQ (target.getFileName().toStdString(), folderContents());
        target.deleteFile();
    }
}

// A write that fails part-way (a full disk) must leave the earlier file as it was, and nothing beside it.
TEST_F (FileCommands, FailedWriteKeepsTheEarlierFileAndLeavesNoStrayFile)
{
    const auto target = m_dir.getChildFile ("bank.zlf");
    const auto earlier = libraryImage ("E");
    for (const size_t limit : { (size_t) 0, (size_t) 100, (size_t) 6431 })
    {
        SCOPED_TRACE (limit);
        writeBytes (target, earlier);
        LibraryFile::setStreamOpener ([limit] (const juce::File& f) { return std::make_unique<FailingStream> (f, limit); });
        choose ({ target });
        m_actions->executeFileSave();

        EXPECT_EQ (std::vector<std::string> { kWriteError }, takePrompts());
        EXPECT_EQ (earlier, bytesOf (target));
        EXPECT_EQ ("bank.zlf", folderContents());
    }

    // A stream that does not open at all: the file cannot be made, and a new name stays unwritten.
    LibraryFile::setStreamOpener ([] (const juce::File&) { return std::unique_ptr<juce::FileOutputStream>(); });
    choose ({ m_dir.getChildFile ("new.zlf") });
    m_actions->executeFileSave();
    EXPECT_EQ (std::vector<std::string> { kSaveError }, takePrompts());
    EXPECT_EQ ("bank.zlf", folderContents());

    // With a working stream again, the same target is replaced whole.
    LibraryFile::setStreamOpener ({});
    choose ({ target });
    m_actions->executeFileSave();
    EXPECT_TRUE (takePrompts().empty());
    EXPECT_EQ (expectedSave(), bytesOf (target));
}

// A chosen name that is a symbolic link: the file it names (through every
// link of a chain) gets the new bytes, and the link stays a link.
TEST_F (FileCommands, SaveThroughASymbolicLinkWritesTheFileItNames)
{
    const auto other = m_dir.getChildFile ("other");
    const auto links = m_dir.getChildFile ("links");
    ASSERT_TRUE (other.createDirectory().wasOk());
    ASSERT_TRUE (links.createDirectory().wasOk());
    const auto real = other.getChildFile ("real.zlf");

    struct Case
    {
        const char* link;
        const char* linkText;   // what the link holds
        const char* written;    // the file in "other" that must get the bytes
    };
    const Case cases[] = {
        { "links/absolute.zlf", nullptr, "real.zlf" },             // the full path of other/real.zlf
        { "links/relative.zlf", "../other/real.zlf", "real.zlf" },
        { "links/chain.zlf", "absolute.zlf", "real.zlf" },         // a link to the first link
        { "links/dangling.zlf", "../other/fresh.zlf", "fresh.zlf" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.link);
        const auto link = m_dir.getChildFile (c.link);
        const juce::String linkText = c.linkText != nullptr ? juce::String (c.linkText) : real.getFullPathName();
        ASSERT_EQ (0, ::symlink (linkText.toRawUTF8(), link.getFullPathName().toRawUTF8()));
        writeBytes (real, std::vector<unsigned char> (100, 0x11));
        other.getChildFile ("fresh.zlf").deleteFile();

        choose ({ link });
        m_actions->executeFileSave();

        EXPECT_TRUE (takePrompts().empty());
        EXPECT_TRUE (link.isSymbolicLink()) << "the link became a plain file";
        EXPECT_EQ (linkText, link.getNativeLinkedTarget());
        const auto written = other.getChildFile (c.written);
        EXPECT_EQ (expectedSave(), bytesOf (written)) << written.getFullPathName();
        EXPECT_EQ (expectedSave(), bytesOf (link));
        juce::StringArray inOther;
        for (const auto& f : other.findChildFiles (juce::File::findFilesAndDirectories, false))
            inOther.add (f.getFileName());
        inOther.sort (false);
        const juce::String expectedInOther (juce::String (c.written) == "real.zlf" ? "real.zlf" : "fresh.zlf\nreal.zlf");
        EXPECT_EQ (expectedInOther, inOther.joinIntoString ("\n")) << "nothing is left beside the file written";
    }
    EXPECT_EQ ("links\nother", folderContents()) << "nothing is made beside the links either";
    EXPECT_EQ (4, links.getNumberOfChildFiles (juce::File::findFiles));
}

// The saved file keeps the permission bits of the file it replaces, also
// when it is reached through a link; a new file gets the usual ones.
TEST_F (FileCommands, SaveKeepsThePermissionBitsOfTheFileItReplaces)
{
    auto modeOf = [] (const juce::File& f)
    {
        struct stat st {};
        return ::stat (f.getFullPathName().toRawUTF8(), &st) == 0 ? (int) (st.st_mode & 07777) : -1;
    };
    const auto target = m_dir.getChildFile ("bank.zlf");
    const auto link = m_dir.getChildFile ("link.zlf");
    ASSERT_EQ (0, ::symlink ("bank.zlf", link.getFullPathName().toRawUTF8()));

    for (const int mode : { 0600, 0640, 0755 })
    {
        for (const auto& chosen : { target, link })
        {
            SCOPED_TRACE (juce::String::formatted ("mode %o, ", mode) + chosen.getFileName());
            writeBytes (target, std::vector<unsigned char> (100, 0x11));
            ASSERT_EQ (0, ::chmod (target.getFullPathName().toRawUTF8(), (mode_t) mode));

            choose ({ chosen });
            m_actions->executeFileSave();

            EXPECT_TRUE (takePrompts().empty());
            EXPECT_EQ (expectedSave(), bytesOf (target));
            EXPECT_EQ (mode, modeOf (target));
        }
    }

    // A new file: what the process's file-creation mask leaves of 0666.
    const auto fresh = m_dir.getChildFile ("new.zlf");
    const mode_t mask = ::umask (0);
    ::umask (mask);
    choose ({ fresh });
    m_actions->executeFileSave();
    EXPECT_EQ ((int) (0666 & ~mask), modeOf (fresh));
}

TEST_F (FileCommands, CloseDropsEveryFileRow)
{
    auto& rom = *m_lib->m_ListROM;
    auto& ram = *m_lib->m_ListRAM;

    // Nothing open: the factory rows stay; the device list is active and loses its selection.
    ram.selectRow (12);
    ASSERT_TRUE (invoke (0x102));
    EXPECT_EQ (200, rom.getNumRows());
    EXPECT_EQ (0, ram.getNumSelectedRows());

    const auto file = m_dir.getChildFile ("a.zlf");
    writeBytes (file, libraryImage ("F"));
    choose ({ file, file });
    invoke (0x100);
    invoke (0x100);
    ASSERT_EQ (600, rom.getNumRows());

    // The factory list active: the device list keeps its selection.
    dc().m_iActiveList = 1;
    ram.selectRow (12);
    ASSERT_TRUE (invoke (0x102));
    EXPECT_EQ (200, rom.getNumRows());
    EXPECT_EQ (0, rom.m_iFileCount);
    EXPECT_EQ (12, ram.getSelectedRow());
    EXPECT_TRUE (takePrompts().empty());

    // The next file goes into slot 0 again.
    writeBytes (file, libraryImage ("N"));
    choose ({ file });
    invoke (0x100);
    EXPECT_EQ (juce::String ("N000"), romName (200));
    EXPECT_EQ (1, rom.m_iFileCount);
}
