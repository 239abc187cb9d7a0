/*
 * Tests the library component as a whole: its children and buttons, the keys and clicks it passes
 * over, files dropped on it, and its background. The alias below lets these tests run on
 * ListFixture, which supplies a host and fake back ends. The LibComponentWithoutHost tests use no
 * fixture and build the component alone, to show that it works with no host or resources. The drop
 * test is table-driven: it writes marked files to a temporary folder, rebuilds the component for
 * each case, drops the items and compares slots, rows and warnings.
 */
#include "ListFixture.h"

#include "../gui/GuiTestSupport.h"

#include <cstring>
#include <iterator>

using LibComponent = ListFixture;

// Child order and screen order differ: Receive All is the first button among the children but the
// lowest on screen. The buttons share x = 640 and follow each other at steps of 48 pixels, from y
// = 336 to 480.
TEST_F (LibComponent, ChildrenNamesBoundsAndButtons)
{
    EXPECT_EQ (800, m_lib->getWidth());
    EXPECT_EQ (600, m_lib->getHeight());
    // Lists first, then the buttons in the order Receive All, Transmit All, Open File, Save As...
    ASSERT_EQ (6, m_lib->getNumChildComponents());
    EXPECT_EQ (m_ram, m_lib->getChildComponent (0));
    EXPECT_EQ (m_rom, m_lib->getChildComponent (1));
    EXPECT_EQ (m_lib->m_ButtonRx, m_lib->getChildComponent (2));
    EXPECT_EQ (m_lib->m_ButtonTx, m_lib->getChildComponent (3));
    EXPECT_EQ (m_lib->m_ButtonOpen, m_lib->getChildComponent (4));
    EXPECT_EQ (m_lib->m_ButtonSave, m_lib->getChildComponent (5));

    EXPECT_EQ (juce::Rectangle<int> (86, 210, 265, 316), m_ram->getBounds());
    EXPECT_EQ (juce::Rectangle<int> (361, 210, 265, 316), m_rom->getBounds());
    EXPECT_TRUE (m_ram->isVisible());
    EXPECT_TRUE (m_rom->isVisible());

    const struct { juce::TextButton* button; const char* name; const char* text; juce::uint32 colour; bool enabled; juce::Rectangle<int> bounds; } buttons[] = {
        { m_lib->m_ButtonOpen, "m_ButtonOpen", "Open File",    0xe0ffccdd, true,  { 640, 336, 80, 30 } },
        { m_lib->m_ButtonSave, "m_ButtonSave", "Save As...",   0xe0ffccdd, true,  { 640, 384, 80, 30 } },
        { m_lib->m_ButtonTx,   "m_ButtonTx",   "Transmit All", 0x80ffccdd, false, { 640, 432, 80, 30 } },
        { m_lib->m_ButtonRx,   "m_ButtonRx",   "Receive All",  0x80ffccdd, false, { 640, 480, 80, 30 } },
    };
    for (const auto& b : buttons)
    {
        SCOPED_TRACE (b.name);
        EXPECT_EQ (juce::String (b.name), b.button->getName());
        EXPECT_EQ (juce::String (b.text), b.button->getButtonText());
        // The number is the value of juce::TextButton::buttonColourId. The transfer buttons start
        // disabled, which shows as the same colour with alpha 0x80 in place of 0xe0.
        EXPECT_EQ (juce::Colour (b.colour), b.button->findColour (0x1000100));
        EXPECT_EQ (b.enabled, b.button->isEnabled());
        EXPECT_EQ (b.bounds, b.button->getBounds());
        EXPECT_TRUE (b.button->isVisible());
        EXPECT_EQ (juce::String(), b.button->getTooltip());
        EXPECT_EQ (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, b.button->getConnectedEdgeFlags());
    }
}

TEST_F (LibComponent, TransferButtonsFollowSetTxRxEnable)
{
    // The buttons start out disabled, so this sequence covers switching on, off and on again.
    for (bool enable : { true, false, true })
    {
        m_lib->setTxRxEnable (enable);
        for (auto* b : { m_lib->m_ButtonTx, m_lib->m_ButtonRx })
        {
            EXPECT_EQ (enable, b->isEnabled());
            EXPECT_EQ (juce::Colour (enable ? 0xe0ffccdd : 0x80ffccdd), b->findColour (juce::TextButton::buttonColourId));
        }
        for (auto* b : { m_lib->m_ButtonOpen, m_lib->m_ButtonSave })
        {
            EXPECT_TRUE (b->isEnabled());
            EXPECT_EQ (juce::Colour (0xe0ffccdd), b->findColour (juce::TextButton::buttonColourId));
        }
    }
}

TEST_F (LibComponent, KeysGoOnAndButtonClicksChangeNothingYet)
{
    // Returning false tells JUCE that the key was not used, so it is offered to the parent
    // component.
    for (int code : { (int) 'a', juce::KeyPress::downKey, juce::KeyPress::returnKey })
        EXPECT_FALSE (m_lib->keyPressed (juce::KeyPress (code)));

    // Enabled first, so that a disabled transfer button cannot be the reason why nothing is sent.
    m_lib->setTxRxEnable (true);
    for (auto* b : { m_lib->m_ButtonRx, m_lib->m_ButtonTx, m_lib->m_ButtonOpen, m_lib->m_ButtonSave })
        m_lib->buttonClicked (b);
    EXPECT_TRUE (m_backend.m_sent.isEmpty());
    EXPECT_TRUE (m_prompts.empty());
    EXPECT_EQ (0, m_rom->m_iFileCount);
    EXPECT_EQ (200, m_rom->getNumRows());
}

// Without a root object the lists still move their selection and paint, and pick nothing.
TEST (LibComponentWithoutHost, ListsStayQuiet)
{
    // A host left over from another test would make the checks below meaningless, so the test
    // stops here if there is one.
    ASSERT_EQ (nullptr, Host::getInstance());
    ZRLibComponent lib;
    auto* ram = lib.m_ListRAM;
    auto* rom = lib.m_ListROM;
    ASSERT_EQ (200, ram->getNumRows());
    ASSERT_EQ (200, rom->getNumRows());

    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                              ram, ram, now, {}, now, 1, false);
    rom->selectRow (2);
    ram->mouseDown (e);
    ram->cellClicked (3, 1, e);
    rom->cellClicked (3, 1, e);
    // cellClicked is called directly, bypassing the list box's own selection handling, so row 2 is
    // still the selected one.
    EXPECT_EQ (2, rom->getLastRowSelected());

    // The keys report false with no host to pick for, yet the selection moves: from nothing to row
    // 0 in one list and from 2 to 3 in the other.
    EXPECT_FALSE (ram->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (0, ram->getLastRowSelected());
    EXPECT_FALSE (rom->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (3, rom->getLastRowSelected());

    ram->selectRow (5);
    // The clipboard lives in the DataCenter, which is reached through the host, so these commands
    // run without one. Whatever they do, both lists must still have 200 rows at the end.
    ram->Cut();
    EXPECT_EQ (juce::String ("--- : ---"), ram->getCellText (199, 2));
    ram->Copy();
    ram->Clear();
    ram->Paste();
    ram->Insert();
    ram->UpdateUserProg();
    rom->UpdateProgList();
    EXPECT_EQ (200, ram->getNumRows());
    EXPECT_EQ (200, rom->getNumRows());

    // The image is dropped; the point is that painting gets through without a host.
    lib.createComponentSnapshot (lib.getLocalBounds());
}

namespace
{
    // A library file whose programs all carry the byte `marker`; `programBytes`
    // of them after the 32-byte header.
    juce::File writeLibraryFile (const juce::File& file, juce::uint8 marker, int programBytes = 6400)
    {
        juce::MemoryBlock bytes;
        bytes.append ("ZLFPROG100", 10);
        // Extends the ten signature bytes to the full header and fills the added 22 with zeros.
        // With the default 6400 program bytes, 200 programs of 32, the file is 6432 bytes long.
        bytes.setSize (32, true);
        juce::MemoryBlock programs ((size_t) programBytes);
        programs.fillWith (marker);
        bytes.append (programs.getData(), programs.getSize());
        // EXPECT_TRUE rather than ASSERT_TRUE, because the ASSERT macros need a function that
        // returns void.
        EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        return file;
    }

    // One row of the DroppedFiles table. Entry n of slotNames is expected in slot openBefore + n.
    struct DropCase
    {
        const char* what;
        int openBefore;                      // files already open
        std::vector<const char*> items;      // dropped in this order; "dir/" is a folder, "gone.zlf" does not exist
        const char* message;                 // the one warning expected, or nullptr
        std::vector<const char*> slotNames;  // names of the slots open afterwards, new ones only
    };
}

// Every dropped item counts, folders skipped, the first wrong extension stops
// the rest, every file read takes the next free slot; the device list's
// selection is left alone.
TEST_F (LibComponent, DroppedFiles)
{
    const char* tooMany = "Can't open more than 3 files.";
    const char* notZlf = "It's not a .zlf file.";
    // The limit is checked against all items before anything is read: two files with two slots
    // taken open neither, and a folder with one file makes 2 + 2 = 4 and is refused. A wrong
    // extension is noticed only on reaching the item, so in "a.zlf", "b.txt", "c.zlf" the first
    // file stays open.
    const DropCase cases[] = {
        { "three files into slots 0-2", 0, { "a.zlf", "b.zlf", "c.zlf" }, nullptr, { "a", "b", "c" } },
        { "two with two open", 2, { "a.zlf", "b.zlf" }, tooMany, {} },
        { "one with three open", 3, { "a.zlf" }, tooMany, {} },
        { "four with none open", 0, { "a.zlf", "b.zlf", "c.zlf", "d.zlf" }, tooMany, {} },
        { "a folder counts", 2, { "dir/", "a.zlf" }, tooMany, {} },
        { "a folder is skipped", 1, { "dir/", "a.zlf" }, nullptr, { "a" } },
        { "a file gone is skipped", 0, { "gone.zlf", "b.zlf" }, nullptr, { "b" } },
        { "a wrong extension stops the rest", 0, { "a.zlf", "b.txt", "c.zlf" }, notZlf, { "a" } },
        { "the extension's case counts", 0, { "x.ZLF" }, notZlf, {} },
        { "no extension", 1, { "plain" }, notZlf, {} },
        { "a name with blanks and dots", 0, { "Live Set.v2.zlf" }, nullptr, { "Live Set.v2" } },
        { "a short file is appended all the same", 0, { "short.zlf" }, nullptr, { "short" } },
    };

    // A name not yet in use keeps files left by another run out of this one.
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile ("LibComponentDrops", "");
    ASSERT_TRUE (dir.createDirectory());
    ASSERT_TRUE (dir.getChildFile ("dir").createDirectory());
    // Every file carries its own marker byte: its position in this list.
    const char* files[] = { "a.zlf", "b.zlf", "c.zlf", "d.zlf", "b.txt", "x.ZLF", "plain", "Live Set.v2.zlf", "short.zlf" };
    // The markers run from 0x10 for a.zlf to 0x18 for short.zlf, so none equals the 0xEE that
    // fills the slots beforehand.
    for (int i = 0; i < (int) std::size (files); ++i)
        writeLibraryFile (dir.getChildFile (files[i]), (juce::uint8) (0x10 + i),
                          juce::String (files[i]) == "short.zlf" ? 100 : 6400);
    // Finds the marker from the name a slot shows, which has lost its last extension. The first
    // match wins, so "b" gives b.zlf with 0x11 and not b.txt further on. An unknown name gives -1,
    // which no byte can equal.
    auto markerOf = [&files] (const juce::String& name)
    {
        for (int i = 0; i < (int) std::size (files); ++i)
            if (juce::File::createFileWithoutCheckingPath (files[i]).getFileNameWithoutExtension() == name)
                return 0x10 + i;
        return -1;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The old component goes before the new one is built, and the receiver's raw pointer is
        // cleared in between. m_ram and m_rom point into the component, so they have to be fetched
        // again as well.
        m_lib.reset();
        m_host->m_pMidiReceiver->m_pLibComponent = nullptr;
        // A filler that no file contains shows later which slot bytes were written.
        std::memset (m_dc->m_ucLibSlot, 0xEE, sizeof (m_dc->m_ucLibSlot));
        m_lib = std::make_unique<ZRLibComponent>();
        m_host->m_pMidiReceiver->m_pLibComponent = m_lib.get();
        m_ram = m_lib->m_ListRAM;
        m_rom = m_lib->m_ListROM;
        m_prompts.clear();

        // Opens the earlier slots by name and count alone; their data stays at the filler.
        for (int s = 0; s < c.openBefore; ++s)
        {
            m_rom->setFileName (s, "open" + juce::String (s));
            m_rom->UpdateProgList();
            ++m_rom->m_iFileCount;
        }
        // Several rows are selected, so that a drop that cleared or moved the device list's
        // selection would be noticed.
        m_ram->selectRangeOfRows (3, 5);
        const auto ramSelection = selectedRows (*m_ram);

        juce::StringArray dropped;
        // Cuts the slash that marks a folder in the table, so "dir/" becomes the path of the
        // folder "dir".
        for (auto* item : c.items)
            dropped.add (dir.getChildFile (juce::String (item).upToFirstOccurrenceOf ("/", false, false)).getFullPathName());
        // The drag is accepted in every case, also for a wrong extension or too many items; the
        // refusal comes with the drop.
        EXPECT_TRUE (m_lib->isInterestedInFileDrag (dropped));
        m_lib->filesDropped (dropped, 10, 10);

        if (c.message == nullptr)
        {
            EXPECT_TRUE (m_prompts.empty());
        }
        else
        {
            ASSERT_EQ (1u, m_prompts.size());
            EXPECT_EQ (Prompt::Icon::warning, m_prompts[0].icon);
            EXPECT_EQ (juce::String ("File Open Error:"), m_prompts[0].title);
            EXPECT_EQ (juce::String (c.message), m_prompts[0].message);
            EXPECT_EQ (juce::StringArray ({ "  OK  " }), m_prompts[0].buttons);
        }

        // With one file open before and one added, the count is 2 and the list has 200 + 400 = 600
        // rows.
        const int open = c.openBefore + (int) c.slotNames.size();
        EXPECT_EQ (open, m_rom->m_iFileCount);
        EXPECT_EQ (200 + 200 * open, m_rom->getNumRows());
        for (int s = 0; s < c.openBefore; ++s)
            EXPECT_EQ ("open" + juce::String (s), m_rom->getFileName (s));
        for (size_t n = 0; n < c.slotNames.size(); ++n)
        {
            const int s = c.openBefore + (int) n;
            const juce::String name (c.slotNames[n]);
            const int marker = markerOf (name);
            const int bytes = name == "short" ? 100 : 6400;
            EXPECT_EQ (name, m_rom->getFileName (s));
            EXPECT_EQ (marker, m_dc->m_ucLibSlot[s][0]);
            // First and last byte are compared, so a read that stopped early or kept the header
            // would fail. For the short file the last one is byte 99, and byte 100 must still hold
            // the filler.
            EXPECT_EQ (marker, m_dc->m_ucLibSlot[s][bytes - 1]);
            if (bytes < 6400)
            {
                EXPECT_EQ (0xEE, m_dc->m_ucLibSlot[s][bytes]);   // the rest keeps what it held
            }
            const int firstRow = 200 + 200 * s;
            EXPECT_TRUE (m_rom->getCellText (firstRow, 2).endsWith (name));
            // Byte 0 is a name code. The markers, 16 to 24, come back unchanged, unlike an invalid
            // code, which the list reads as 0.
            EXPECT_EQ (marker, m_rom->getProgParam (firstRow, 0));
        }
        for (int s = open; s < 3; ++s)
            EXPECT_EQ (0xEE, m_dc->m_ucLibSlot[s][0]);   // nothing read into a free slot

        EXPECT_EQ (ramSelection, selectedRows (*m_ram));
    }
    dir.deleteRecursively();
}

// The image is three pixels taller than the component and is drawn that much higher, so its top
// three rows are cut off. The point (799, 599) shows image row 602, the very last.
TEST_F (LibComponent, PaintsItsBackgroundThreePixelsHigh)
{
    const auto background = ShippedResources::image ("ZRLibBG");
    ASSERT_EQ (800, background.getWidth());
    ASSERT_EQ (603, background.getHeight());

    // Has to exist while the component paints. The next test creates none, and there the
    // background stays empty.
    ShippedResources resources;
    const auto painted = paintAlone (*m_lib);
    for (auto p : { juce::Point<int> (0, 0), juce::Point<int> (10, 60), juce::Point<int> (150, 55), juce::Point<int> (200, 160),
                    juce::Point<int> (400, 160), juce::Point<int> (84, 300), juce::Point<int> (799, 599), juce::Point<int> (636, 400) })
    {
        SCOPED_TRACE (p.toString());
        EXPECT_EQ (background.getPixelAt (p.x, p.y + 3), painted.getPixelAt (p.x, p.y));
    }
}

TEST (LibComponentWithoutHost, PaintsNothingWithoutItsBackground)
{
    ZRLibComponent lib;
    const auto painted = paintAlone (lib);
    // A grid of every seventh pixel is enough to notice a fill or an image. Alpha 0 means that the
    // pixel was never painted.
    for (int y = 0; y < painted.getHeight(); y += 7)
        for (int x = 0; x < painted.getWidth(); x += 7)
            ASSERT_EQ (0, painted.getPixelAt (x, y).getAlpha());
}
