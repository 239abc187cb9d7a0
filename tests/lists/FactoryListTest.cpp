/*
 * Drives the list of read-only programs through the ListFixture: 200 factory rows first, then 200
 * more rows for a file read into a slot. Row r carries program number 200 + r, so the numbers run
 * from 200 to 999 with three files open. The tests fill the DataCenter's slots directly, let
 * UpdateProgList append them, and then read the rows back through cell texts, parameters, sent
 * messages and painted pixels. Click and key tests also watch what a pick leaves alone in the
 * device list and the DataCenter.
 */
#include "ListFixture.h"

#include "FactoryPrograms.h"

namespace
{
    // Antialiased text over black has dimmed edges, which keep roughly the same channel ratios, so
    // the ratio tests still hold there while the red limit drops the faint ones. Chocolate (210,
    // 105, 30) fails, since its blue would have to exceed 168.
    bool isBeige (juce::Colour c) { return c.getRed() > 150 && c.getBlue() > 0.8 * c.getRed() && c.getGreen() >= c.getBlue(); }

    // Slot s, program i: name "Ssiii", every other byte (s * 7 + i) % 100.
    void fillSlot (DataCenter& dc, int s)
    {
        for (int i = 0; i < 200; ++i)
        {
            unsigned char* program = &dc.m_ucLibSlot[s][i * 32];
            // Bytes 10 to 31 keep this pattern, because the name below overwrites the first ten.
            // In slot 0, program 37 has (37 + 20) % 100 = 57 at byte 20.
            for (int j = 0; j < 32; ++j)
                program[j] = (unsigned char) ((s * 7 + i + j) % 100);
            const auto name = juce::String::formatted ("S%d%03d", s, i);
            // Names are stored as character code minus 32, so a blank is 0. "S0050" becomes 51,
            // 16, 16, 21, 16 and five zeros.
            for (int j = 0; j < 10; ++j)
                program[j] = (unsigned char) (j < name.length() ? name[j] - 32 : 0);
        }
    }
}

class FactoryList : public ListFixture
{
protected:
    // Reads slot s as the file commands do: append, then count it.
    void openSlot (int s, const juce::String& name)
    {
        // UpdateProgList takes m_iFileCount as the slot to append, so s must equal the count on
        // entry and the increment must come last. Incrementing first would append the slot after
        // the one just filled.
        fillSlot (*m_dc, s);
        m_rom->setFileName (s, name);
        m_rom->UpdateProgList();
        ++m_rom->m_iFileCount;
    }

    std::vector<int> editBuf() { return std::vector<int> (m_dc->getEditBuf(), m_dc->getEditBuf() + 32); }
    static std::vector<int> factory (int i) { return std::vector<int> (m_ucROMProgDataN[i], m_ucROMProgDataN[i] + 32); }
};

TEST_F (FactoryList, StartsWithTheFactoryPrograms)
{
    EXPECT_EQ (juce::String ("ZRListROM"), m_rom->getName());
    EXPECT_EQ (200, m_rom->getNumRows());
    EXPECT_EQ (0, m_rom->getNumSelectedRows());
    EXPECT_EQ (14, m_rom->getRowHeight());
    EXPECT_EQ (0, m_rom->m_iFileCount);
    for (int r = 0; r < 200; ++r)
    {
        EXPECT_EQ (factory (r), factoryRow (r)) << r;
        EXPECT_EQ (200 + r, m_rom->m_aRows[r]->m_iProgNo);
    }
    // Column 1 is hidden, as the header check below shows, yet its text can still be asked for.
    EXPECT_EQ (juce::String ("ROM 005"), m_rom->getCellText (5, 1));
    EXPECT_EQ (juce::String ("200 : ROM"), m_rom->getCellText (0, 2));
    EXPECT_EQ (juce::String ("399 : ROM"), m_rom->getCellText (199, 2));

    snapshot (*m_rom);
    auto& header = m_rom->getHeader();
    EXPECT_EQ (22, m_rom->getHeaderHeight());
    EXPECT_FALSE (header.isPopupMenuActive());
    EXPECT_FALSE (header.isColumnVisible (1));
    // With true as second argument only visible columns are counted, so index 0 is already column
    // 2.
    EXPECT_EQ ((std::vector<int> { 2, 3, 4 }),
               (std::vector<int> { header.getColumnIdOfIndex (0, true), header.getColumnIdOfIndex (1, true), header.getColumnIdOfIndex (2, true) }));
    EXPECT_EQ (juce::String ("To :"), header.getColumnName (1));
    EXPECT_EQ (juce::String ("Cat."), header.getColumnName (4));
}

// Slots run from 0 to 2, rows here from 0 to 199 and parameters from 0 to 31. Reads outside these
// ranges give a neutral value, 0 or "---", and writes are dropped without adding a row.
TEST_F (FactoryList, FileNamesAndAccessorsOutsideTheRows)
{
    EXPECT_EQ (juce::String(), m_rom->getFileName (0));
    m_rom->setFileName (2, "Live Set");
    m_rom->setFileName (3, "Nope");
    m_rom->setFileName (-1, "Nope");
    EXPECT_EQ (juce::String ("Live Set"), m_rom->getFileName (2));
    EXPECT_EQ (juce::String ("---"), m_rom->getFileName (3));
    EXPECT_EQ (juce::String ("---"), m_rom->getFileName (-1));

    EXPECT_EQ (0, m_rom->getProgParam (200, 0));
    EXPECT_EQ (0, m_rom->getProgParam (-1, 0));
    EXPECT_EQ (0, m_rom->getProgParam (0, 32));
    EXPECT_EQ (0, m_rom->getProgCategory (200));
    EXPECT_EQ (juce::String ("---"), m_rom->getDispProgName (200));
    m_rom->setDispProgName (200, "X");
    m_rom->setProgCategory (-1, 1);
    EXPECT_EQ (200, m_rom->getNumRows());

    m_rom->setProgCategory (3, 1);
    m_rom->setDispProgName (3, "ABC");
    EXPECT_EQ (1, m_rom->getProgCategory (3));
    // A short name comes back padded with blanks to ten characters.
    EXPECT_EQ (juce::String ("ABC       "), m_rom->getDispProgName (3));
    EXPECT_EQ (juce::String ("[B]"), m_rom->getCellText (3, 4));
}

TEST_F (FactoryList, FilesAppendTheirSlotsUpToThree)
{
    fillSlot (*m_dc, 0);
    // Offset 32 * 7 is the first name byte of program 7, which lands in row 200 + 7. The check on
    // row 207 expects the bad code to read as 0 there.
    m_dc->m_ucLibSlot[0][32 * 7] = 70;   // outside the name code
    m_rom->setFileName (0, "Alpha");
    m_rom->UpdateProgList();
    ++m_rom->m_iFileCount;

    ASSERT_EQ (400, m_rom->getNumRows());
    // Opening a file with nothing selected leaves row 0 selected.
    EXPECT_EQ ((std::vector<int> { 0 }), selectedRows (*m_rom));
    EXPECT_EQ (0, m_rom->getProgParam (207, 0));
    // The step of 37 samples rows 200, 237, 274, 311, 348 and 385. The last has i = 185, so its
    // byte 20 is 205 % 100 = 5, which covers the wrap of the pattern as well.
    for (int i = 0; i < 200; i += 37)
    {
        EXPECT_EQ (400 + i, m_rom->m_aRows[200 + i]->m_iProgNo);
        EXPECT_EQ ((i + 20) % 100, m_rom->getProgParam (200 + i, 20));
    }
    EXPECT_EQ (juce::String ("400 : Alpha"), m_rom->getCellText (200, 2));
    EXPECT_EQ (juce::String ("S0050"), m_rom->getCellText (250, 3).trimEnd());

    // A row is selected before the next two files open, to show that an existing selection
    // survives an append.
    m_rom->selectRow (10);
    openSlot (1, "Beta");
    openSlot (2, "Gamma");
    EXPECT_EQ ((std::vector<int> { 10 }), selectedRows (*m_rom));
    ASSERT_EQ (800, m_rom->getNumRows());
    EXPECT_EQ (juce::String ("600 : Beta"), m_rom->getCellText (400, 2));
    EXPECT_EQ (juce::String ("599 : Alpha"), m_rom->getCellText (399, 2));
    EXPECT_EQ (juce::String ("999 : Gamma"), m_rom->getCellText (799, 2));
    EXPECT_EQ (juce::String ("S2199"), m_rom->getCellText (799, 3).trimEnd());

    // A fourth file, or a count that is no slot at all, adds nothing.
    m_rom->UpdateProgList();
    // The call above ran with a count of 3, one past the last slot. This one tries the other side
    // of the range.
    m_rom->m_iFileCount = -1;
    m_rom->UpdateProgList();
    EXPECT_EQ (800, m_rom->getNumRows());

    // The factory rows never change.
    for (int r = 0; r < 200; ++r)
        EXPECT_EQ (factory (r), factoryRow (r)) << r;
}

// The row selected last decides what stays selected. Picking 300 and then 20 keeps 20, while 20
// and then 300 falls back to 199, the last row left. The same fallback applies when nothing was
// selected.
TEST_F (FactoryList, CloseDropsTheFileRows)
{
    const struct { std::vector<int> selected; std::vector<int> after; } cases[] = {
        { { 450 },     { 199 } },
        { { 20 },      { 20 } },
        { {},          { 199 } },
        { { 300, 20 }, { 20 } },
        { { 20, 300 }, { 199 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.selected.empty() ? -1 : c.selected.back());
        // openSlot appends at the current count, so each case has to start from 0 again.
        m_rom->m_iFileCount = 0;
        openSlot (0, "A");
        openSlot (1, "B");
        m_rom->deselectAllRows();
        // The last argument keeps the rows selected so far, and the order in the table becomes the
        // order of selection.
        for (auto r : c.selected)
            m_rom->selectRow (r, false, false);

        m_rom->Close();
        m_rom->m_iFileCount = 0;

        EXPECT_EQ (200, m_rom->getNumRows());
        EXPECT_EQ (c.after, selectedRows (*m_rom));
        // The slot's name outlives the rows that were built from it.
        EXPECT_EQ (juce::String ("A"), m_rom->getFileName (0));
    }
}

// A click loads the row into the edit buffer, sends it as one dump and sets m_iCurProgNo to row +
// 200, so row 400 gives 600. It also makes this list the active one and clears the device list's
// selection.
TEST_F (FactoryList, ClickSendsTheRowAsTheCurrentProgramOnly)
{
    openSlot (0, "A");
    openSlot (1, "B");
    const struct { int row; int progNo; } cases[] = { { 5, 205 }, { 400, 600 }, { 599, 799 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.row);
        // 42 is a marker that none of the cases would produce, so a write to m_iSelProgNo would
        // show.
        m_dc->m_iSelProgNo = 42;
        m_dc->m_iActiveList = 0;
        m_ram->selectRow (3);
        m_backend.m_sent.clear();
        m_picks = 0;

        m_rom->cellClicked (c.row, 3, click (*m_rom));
        // Change messages are delivered asynchronously. Dispatching them here makes the pick
        // arrive before the checks below, without a message loop.
        m_host->m_pProgPickBroadcaster->dispatchPendingMessages();

        EXPECT_EQ (factoryRow (c.row), editBuf());
        EXPECT_EQ (c.progNo, m_dc->m_iCurProgNo);
        EXPECT_EQ (juce::StringArray (dumpHex (factoryRow (c.row))), m_backend.m_sent);
        EXPECT_EQ (42, m_dc->m_iSelProgNo);
        EXPECT_EQ (1, m_dc->m_iActiveList);
        EXPECT_EQ (0, m_ram->getNumSelectedRows());
        EXPECT_EQ (1, m_picks);
    }
    EXPECT_EQ (dumpHex (m_ucROMProgDataN[5]), dumpHex (factoryRow (5)));
}

TEST_F (FactoryList, PressAnywhereMakesItTheActiveList)
{
    m_ram->selectRow (4);
    // The press comes from the header, not from a row, so the list becomes active without a
    // program being picked or sent.
    m_rom->mouseDown (click (m_rom->getHeader()));
    EXPECT_EQ (1, m_dc->m_iActiveList);
    EXPECT_EQ (0, m_ram->getNumSelectedRows());
    EXPECT_TRUE (m_backend.m_sent.isEmpty());
}

// Moving down from row 249 picks row 250, which is program 50 of slot 0 and has number 450. Unlike
// a click, a key pick leaves the active list and the device list's selection as they were.
TEST_F (FactoryList, KeyPickReadsTheRowAndIsUsedUp)
{
    openSlot (0, "A");
    m_rom->selectRow (249);
    m_ram->selectRow (7);
    m_dc->m_iActiveList = 0;
    m_dc->m_iSelProgNo = 42;

    EXPECT_TRUE (press (*m_rom, key (juce::KeyPress::downKey)));

    EXPECT_EQ ((std::vector<int> { 250 }), selectedRows (*m_rom));
    EXPECT_EQ (factoryRow (250), editBuf());
    EXPECT_EQ ((juce::String::formatted ("S0%03d", 50)), m_rom->getCellText (250, 3).trimEnd());
    EXPECT_EQ (450, m_dc->m_iCurProgNo);
    EXPECT_EQ (juce::StringArray (dumpHex (factoryRow (250))), m_backend.m_sent);
    EXPECT_EQ (42, m_dc->m_iSelProgNo);
    EXPECT_EQ (0, m_dc->m_iActiveList);
    EXPECT_EQ ((std::vector<int> { 7 }), selectedRows (*m_ram));
    EXPECT_EQ (1, m_picks);
}

TEST_F (FactoryList, KeysTheListDoesNotUseGoFurther)
{
    using K = juce::KeyPress;
    // The rows in before are selected in the order given, and the key moves on from the last of
    // them. Shift and up from 12 therefore shrinks 10 to 12 to { 10, 11 }, and shift and down from
    // 10 shrinks it to { 11, 12 }.
    const struct { std::vector<int> before; int code; bool shift; bool used; std::vector<int> after; } cases[] = {
        { {},             K::returnKey,   false, false, {} },
        { { 3 },          K::returnKey,   false, true,  { 3 } },
        { { 3 },          K::homeKey,     false, false, { 3 } },
        { { 3 },          K::deleteKey,   false, false, { 3 } },
        { { 3 },          'c',            false, false, { 3 } },
        { { 199 },        K::downKey,     false, true,  { 199 } },
        { { 10, 11, 12 }, K::upKey,       true,  true,  { 10, 11 } },
        { { 12, 11, 10 }, K::downKey,     true,  true,  { 11, 12 } },
        { {},             K::pageDownKey, false, true,  { 19 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.code);
        m_rom->deselectAllRows();
        for (auto r : c.before)
            m_rom->selectRow (r, false, false);
        m_backend.m_sent.clear();

        EXPECT_EQ (c.used, press (*m_rom, key (c.code, c.shift)));
        EXPECT_EQ (c.after, selectedRows (*m_rom));
        // A used key sends one dump even if the selection stays put, as with return on row 3 or
        // down on row 199.
        EXPECT_EQ (c.used ? 1 : 0, m_backend.m_sent.size());
    }

    // Refused within the gap: nothing moves and the key goes on.
    m_rom->selectRow (3);
    m_rom->m_lLastKeyTime = juce::Time::currentTimeMillis();
    // Called directly because press() would zero the key time just set and the key would be
    // accepted.
    EXPECT_FALSE (m_rom->keyPressed (key (K::downKey)));
    EXPECT_EQ ((std::vector<int> { 3 }), selectedRows (*m_rom));
}

// Cut here acts as a copy: the clipboard gets both programs in row order, but the rows and the
// selection remain. Paste and Insert leave the clipboard and the rows untouched and raise one
// warning each.
TEST_F (FactoryList, CutCopiesAndWarnsPasteAndInsertOnlyWarn)
{
    m_rom->selectRow (4);
    m_rom->selectRow (9, false, false);

    m_rom->Cut();

    ASSERT_EQ (2, m_dc->getNumRowsClipBoard());
    EXPECT_EQ (204, m_dc->m_aClipBoard[0]->m_iProgNo);
    EXPECT_EQ (209, m_dc->m_aClipBoard[1]->m_iProgNo);
    EXPECT_EQ (200, m_rom->getNumRows());
    EXPECT_EQ ((std::vector<int> { 4, 9 }), selectedRows (*m_rom));
    ASSERT_EQ (1u, m_prompts.size());
    EXPECT_EQ (Prompt::Icon::warning, m_prompts[0].icon);
    EXPECT_EQ (juce::String ("Warning:"), m_prompts[0].title);
    EXPECT_EQ (juce::String ("Illegal Command."), m_prompts[0].message);
    EXPECT_EQ (juce::StringArray ("  OK  "), m_prompts[0].buttons);

    m_rom->Paste();
    m_rom->Insert();

    ASSERT_EQ (3u, m_prompts.size());
    // Prompt 0 came from Cut, so 1 and 2 belong to Paste and Insert.
    for (size_t i : { 1u, 2u })
    {
        EXPECT_EQ (Prompt::Icon::warning, m_prompts[i].icon);
        EXPECT_EQ (juce::String ("Warning:"), m_prompts[i].title);
        EXPECT_EQ (juce::String ("Cannot paste on the ROM Area."), m_prompts[i].message);
        EXPECT_EQ (juce::StringArray ("  OK  "), m_prompts[i].buttons);
    }
    EXPECT_EQ (2, m_dc->getNumRowsClipBoard());
    EXPECT_EQ (200, m_rom->getNumRows());
    for (int r = 0; r < 200; ++r)
        EXPECT_EQ (factory (r), factoryRow (r)) << r;
}

// Copying an empty selection still replaces the clipboard, so the program the device list put
// there is gone.
TEST_F (FactoryList, CopyWithNothingSelected)
{
    m_ram->selectRow (1);
    m_ram->Copy();
    ASSERT_EQ (1, m_dc->getNumRowsClipBoard());
    // Cleared by hand, because the device list's own Copy came before and the check must see what
    // this list's Copy does to the flag.
    m_ram->m_bClipFilled = false;

    m_rom->Copy();

    EXPECT_EQ (0, m_dc->getNumRowsClipBoard());
    EXPECT_TRUE (m_ram->m_bClipFilled);
}

// The grey depends on the row number alone, rising by 0x080808 for each block of 200 rows. Rows up
// to 799 can thus be painted here although no file is open.
TEST_F (FactoryList, RowGreysBySourceAndSelection)
{
    const struct { int row; juce::uint32 grey; } cases[] = {
        { 0, 0xff303030 }, { 199, 0xff303030 }, { 200, 0xff383838 }, { 399, 0xff383838 },
        { 400, 0xff404040 }, { 599, 0xff404040 }, { 600, 0xff484848 }, { 799, 0xff484848 },
    };
    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::RGB, 50, 14, true);
        juce::Graphics g (image);
        m_rom->paintRowBackground (g, c.row, 50, 14, false);
        EXPECT_EQ (juce::Colour (c.grey), image.getPixelAt (25, 7)) << c.row;
        // The flag is expected to be false only after row 0 is painted unselected. By the time the
        // later rows are painted, the selected paint below has run and it reads true.
        EXPECT_EQ (c.row != 0, m_ram->m_bSelShown);
        m_rom->paintRowBackground (g, c.row, 50, 14, true);
        EXPECT_EQ (juce::Colours::chocolate, image.getPixelAt (25, 7)) << c.row;
    }
    EXPECT_TRUE (m_ram->m_bSelShown);

    // The text is beige on every row, selected or not.
    for (int column : { 2, 3, 4 })
    {
        EXPECT_TRUE (isBeige (textColour (*m_rom, 0, column, false))) << column;
        EXPECT_TRUE (isBeige (textColour (*m_rom, 0, column, true))) << column;
    }
}

TEST_F (FactoryList, SnapshotShowsTheSelectedRow)
{
    openSlot (0, "A");
    m_rom->selectRow (1);
    const auto image = snapshot (*m_rom);
    // Columns 2, 3, 4 from x 0; a point right of the "From" text.
    EXPECT_EQ (juce::Colour (0xff303030), image.getPixelAt (80, 22 + 7));
    // The header takes 22 pixels and a row 14, so y = 22 + 14 + 7 = 43 is the middle of row 1, and
    // 29 that of row 0.
    EXPECT_EQ (juce::Colours::chocolate, image.getPixelAt (80, 22 + 14 + 7));
    EXPECT_TRUE (m_ram->m_bSelShown);
}
