/*
 * Checks what the device list shows and what picking a row does. The first tests read cell texts,
 * column limits and painted pixels. The later ones send clicks and keys, then follow a pick
 * through the shared data in m_dc: the current program number, the edit buffer, the messages
 * recorded by m_backend and the pick count. State the input should change, or must leave alone, is
 * first set to a recognisable value, and the recordings are cleared just before the input. The
 * last tests cover the key gap, indexes outside the rows and the renumbering of all rows.
 */
#include "ListFixture.h"

namespace
{
    // The three colour tests take ranges but cannot overlap: yellow needs blue below 30, blue
    // needs red below 30, and beige needs red above 150 with blue above 0.8 of it, so above 120.
    bool isYellow (juce::Colour c) { return c.getRed() > 150 && c.getGreen() > 150 && c.getBlue() < 30; }
    bool isBlue (juce::Colour c)   { return c.getBlue() > 150 && c.getRed() < 30 && c.getGreen() < 30; }
    bool isBeige (juce::Colour c)  { return c.getRed() > 150 && c.getBlue() > 0.8 * c.getRed() && c.getGreen() >= c.getBlue(); }

    // Centre of a cell of row r in a snapshot of a list with a 22-pixel header and 14-pixel rows.
    int rowY (int r) { return 22 + 14 * r + 7; }

    // Allows one step per channel, since blending two colours rounds.
    void expectNear (juce::Colour expected, juce::Colour actual)
    {
        EXPECT_NEAR (expected.getRed(), actual.getRed(), 1);
        EXPECT_NEAR (expected.getGreen(), actual.getGreen(), 1);
        EXPECT_NEAR (expected.getBlue(), actual.getBlue(), 1);
    }
}

using DeviceList = ListFixture;

TEST_F (DeviceList, StartsWith200InitialProgramsAndNoSelection)
{
    EXPECT_EQ (juce::String ("ZRListRAM"), m_ram->getName());
    EXPECT_EQ (200, m_ram->getNumRows());
    EXPECT_EQ (0, m_ram->getNumSelectedRows());
    EXPECT_EQ (14, m_ram->getRowHeight());
    EXPECT_EQ (22, m_ram->getHeaderHeight());

    for (int r = 0; r < 200; ++r)
    {
        SCOPED_TRACE (r);
        EXPECT_EQ (juce::String::formatted ("%03d", r), m_ram->getCellText (r, 1));
        EXPECT_EQ (juce::String ("--- : ---"), m_ram->getCellText (r, 2));
        EXPECT_EQ (juce::String ("INIT SOUND"), m_ram->getCellText (r, 3));
        EXPECT_EQ (juce::String ("[G]"), m_ram->getCellText (r, 4));
        // Compares all 32 parameters, so a wrong value that none of the texts shows is found too.
        EXPECT_EQ (std::vector<int> (DataCenter::m_initProgData, DataCenter::m_initProgData + 32), deviceRow (r));
        EXPECT_FALSE (m_dc->m_bProgChanged[r]);
    }

    // Measured again after painting, because layout and drawing must leave both heights as they
    // were.
    snapshot (*m_ram);
    EXPECT_EQ (22, m_ram->getHeaderHeight());
    EXPECT_EQ (14, m_ram->getRowHeight());
}

TEST_F (DeviceList, ColumnsAndTheirLimits)
{
    snapshot (*m_ram);
    auto& header = m_ram->getHeader();
    EXPECT_FALSE (header.isPopupMenuActive());
    ASSERT_EQ (4, header.getNumColumns (true));

    struct Column { int id; const char* title; int width; int below; int above; };
    const Column columns[] = {
        { 1, "To :",     30, 0,  30 },
        { 2, "From",     90, 30, 140 },
        { 3, "ProgName", 90, 60, 105 },
        { 4, "Cat.",     30, 30, 40 },
    };
    for (int i = 0; i < 4; ++i)
    {
        const auto& c = columns[i];
        SCOPED_TRACE (c.title);
        EXPECT_EQ (c.id, header.getColumnIdOfIndex (i, true));
        EXPECT_EQ (juce::String (c.title), header.getColumnName (c.id));
        EXPECT_EQ (c.width, header.getColumnWidth (c.id));
        // Widths of 1 and 500 lie at or beyond the limits, so the header has to clamp them: "From"
        // goes to 30 and then 140. "To :" has a lower limit of 0, so it really becomes 1, which is
        // what the jmax allows for.
        header.setColumnWidth (c.id, 1);
        EXPECT_EQ (juce::jmax (1, c.below), header.getColumnWidth (c.id));
        header.setColumnWidth (c.id, 500);
        EXPECT_EQ (c.above, header.getColumnWidth (c.id));
    }

    // Multiple selection is on: adding a row keeps the others.
    m_ram->selectRow (3);
    // The last argument keeps the earlier selection, which works only in a list that allows
    // several selected rows.
    m_ram->selectRow (8, false, false);
    EXPECT_EQ ((std::vector<int> { 3, 8 }), selectedRows (*m_ram));
}

TEST_F (DeviceList, FromAndCategoryTexts)
{
    // The names are set on m_rom but show up in the texts of m_ram, which looks them up by program
    // number.
    m_rom->setFileName (0, "Alpha");
    m_rom->setFileName (1, "Beta");
    m_rom->setFileName (2, "Gamma Set");

    // Numbers run in blocks of 200: RAM, ROM, then one block for each file name, so 599 is still
    // Alpha and 600 is Beta. Both sides of each border are tested. At 1000 there is no name left
    // and the text ends after the colon.
    const struct { int progNo; const char* text; } from[] = {
        { -1, "--- : ---" }, { 0, "000 : RAM" }, { 5, "005 : RAM" }, { 199, "199 : RAM" },
        { 200, "200 : ROM" }, { 250, "250 : ROM" }, { 399, "399 : ROM" },
        { 400, "400 : Alpha" }, { 450, "450 : Alpha" }, { 599, "599 : Alpha" },
        { 600, "600 : Beta" }, { 650, "650 : Beta" }, { 799, "799 : Beta" },
        { 800, "800 : Gamma Set" }, { 999, "999 : Gamma Set" }, { 1000, "1000 : " },
    };
    for (const auto& c : from)
    {
        m_ram->m_aRows[7]->m_iProgNo = c.progNo;
        EXPECT_EQ (juce::String (c.text), m_ram->getCellText (7, 2)) << c.progNo;
    }

    // Only 0 and 1 have a letter of their own; the other values tried, negative ones included,
    // show a dash.
    const struct { int category; const char* text; } cat[] = {
        { 0, "[G]" }, { 1, "[B]" }, { 2, "[-]" }, { 7, "[-]" }, { -1, "[-]" }, { 300, "[-]" },
    };
    for (const auto& c : cat)
    {
        m_ram->setProgCategory (7, c.category);
        EXPECT_EQ (juce::String (c.text), m_ram->getCellText (7, 4)) << c.category;
    }

    // A column that does not exist, or a row outside 0 to 199, gives an empty text.
    EXPECT_EQ (juce::String(), m_ram->getCellText (7, 5));
    EXPECT_EQ (juce::String(), m_ram->getCellText (200, 2));
    EXPECT_EQ (juce::String(), m_ram->getCellText (-1, 1));
}

TEST_F (DeviceList, PaintsRowsSelectionAndDividers)
{
    m_ram->selectRow (2);
    const auto image = snapshot (*m_ram);

    // The pixel at x = 110 lies in the second column, short of its divider and clear of text, so
    // the background can be compared exactly.
    EXPECT_EQ (juce::Colour (0xff303030), image.getPixelAt (110, rowY (0)));
    EXPECT_EQ (juce::Colour (0xff303030), image.getPixelAt (110, rowY (1)));
    EXPECT_EQ (juce::Colours::chocolate, image.getPixelAt (110, rowY (2)));
    EXPECT_EQ (juce::Colour (0xff303030), image.getPixelAt (110, rowY (3)));
    // The divider at each cell's right edge: a fifth of black over the row.
    expectNear (juce::Colour (0xff303030).interpolatedWith (juce::Colours::black, 0.2f), image.getPixelAt (29, rowY (0)));
    // With widths of 30 and 90, the last pixels of the first two columns are x = 29 and x = 119.
    expectNear (juce::Colours::chocolate.interpolatedWith (juce::Colours::black, 0.2f), image.getPixelAt (119, rowY (2)));
    EXPECT_TRUE (m_ram->m_bSelShown);

    m_ram->deselectAllRows();
    const auto after = snapshot (*m_ram);
    EXPECT_EQ (juce::Colour (0xff303030), after.getPixelAt (110, rowY (2)));
    // The flag stays up after a repaint without a selection; painting raises it but does not take
    // it back.
    EXPECT_TRUE (m_ram->m_bSelShown);
}

TEST_F (DeviceList, NothingSelectedNothingShown)
{
    snapshot (*m_ram);
    EXPECT_FALSE (m_ram->m_bSelShown);
}

TEST_F (DeviceList, ChangedProgramNumbersAreColoured)
{
    // The flag affects just the number in column 1. The other columns of the row, and row 4
    // without a flag, keep the normal text colour.
    m_dc->m_bProgChanged[3] = true;

    EXPECT_TRUE (isYellow (textColour (*m_ram, 3, 1, false)));
    EXPECT_TRUE (isBlue (textColour (*m_ram, 3, 1, true)));
    for (int column : { 2, 3, 4 })
    {
        EXPECT_TRUE (isBeige (textColour (*m_ram, 3, column, false))) << column;
        EXPECT_TRUE (isBeige (textColour (*m_ram, 3, column, true))) << column;
    }
    EXPECT_TRUE (isBeige (textColour (*m_ram, 4, 1, false)));
    EXPECT_TRUE (isBeige (textColour (*m_ram, 4, 1, true)));
}

TEST_F (DeviceList, ClickPicksTheRowAndSelectsItOnTheUnit)
{
    // The row splits into bank and program by hundreds: 150 is bank 1, program 50, sent as hex 32,
    // and 199 is bank 1, program 99, sent as hex 63.
    const struct { int row; const char* bank; const char* program; } cases[] = {
        { 7, "B0 00 00", "C0 07" }, { 150, "B0 00 01", "C0 32" }, { 199, "B0 00 01", "C0 63" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.row);
        // Gives each row its own data, so an edit buffer or dump taken from another row would not
        // match.
        for (int j = 0; j < 32; ++j)
            m_ram->setProgParam (c.row, j, (c.row + j) % 100);
        m_dc->m_iActiveList = 1;
        m_rom->selectRow (5);
        // Cleared after the set-up above, so that only what the click causes is compared.
        m_backend.m_sent.clear();
        m_pauses.clear();
        m_picks = 0;

        m_ram->cellClicked (c.row, 2, click (*m_ram));
        // Change messages normally wait for the message loop. Dispatching them here makes the pick
        // count right before it is checked.
        m_host->m_pProgPickBroadcaster->dispatchPendingMessages();

        EXPECT_EQ (0, m_dc->m_iActiveList);
        EXPECT_EQ (0, m_rom->getNumSelectedRows());
        EXPECT_EQ (c.row, m_dc->m_iCurProgNo);
        EXPECT_EQ (c.row, m_dc->m_iSelProgNo);
        EXPECT_EQ (deviceRow (c.row), std::vector<int> (m_dc->getEditBuf(), m_dc->getEditBuf() + 32));
        // Order matters to the receiver: both bank select messages must precede the program change
        // they apply to. The dump of the row's 32 parameters follows last.
        EXPECT_EQ ((juce::StringArray { c.bank, "B0 20 00", c.program, dumpHex (deviceRow (c.row)) }), m_backend.m_sent);
        EXPECT_EQ ((std::vector<int> { 5 }), m_pauses);
        EXPECT_EQ (1, m_picks);
    }
}

TEST_F (DeviceList, PressAnywhereMakesItTheActiveListWithoutPicking)
{
    m_dc->m_iActiveList = 1;
    m_dc->m_iCurProgNo = 321;
    m_rom->selectRow (3);
    m_ram->selectRow (9);

    // The press lands on the header, not on a row, so it can switch the active list but has no
    // program to pick. The other list loses its selection while this one keeps row 9.
    m_ram->mouseDown (click (m_ram->getHeader()));

    EXPECT_EQ (0, m_dc->m_iActiveList);
    EXPECT_EQ (0, m_rom->getNumSelectedRows());
    EXPECT_EQ ((std::vector<int> { 9 }), selectedRows (*m_ram));
    EXPECT_EQ (321, m_dc->m_iCurProgNo);
    EXPECT_TRUE (m_backend.m_sent.isEmpty());
}

TEST_F (DeviceList, KeysMoveTheSelectionAndPick)
{
    using K = juce::KeyPress;
    // Moves start from the last selected row, or from -1 with none: down gives 0 and page down, a
    // step of 20, gives 19. Results are limited to 0 to 199, so page down from 185 stops at 199.
    // Shift extends the selection, or shrinks it when moving back over selected rows: 10, 11, 12
    // with shift and up leaves 10 and 11.
    const struct Case
    {
        std::vector<int> before;   // selected in this order; the last is the last selected row
        int code;
        bool shift;
        std::vector<int> after;
        int last;
        int picked;                // -1: nothing picked
    } cases[] = {
        { {},           K::downKey,     false, { 0 },            0,   0 },
        { {},           K::upKey,       false, { 0 },            0,   0 },
        { {},           K::pageDownKey, false, { 19 },           19,  19 },
        { {},           K::pageUpKey,   false, { 0 },            0,   0 },
        { {},           K::returnKey,   false, {},               -1,  -1 },
        { { 199 },      K::downKey,     false, { 199 },          199, 199 },
        { { 0 },        K::upKey,       false, { 0 },            0,   0 },
        { { 185 },      K::pageDownKey, false, { 199 },          199, 199 },
        { { 15 },       K::pageUpKey,   false, { 0 },            0,   0 },
        { { 50 },       K::pageDownKey, false, { 70 },           70,  70 },
        { { 50 },       K::pageUpKey,   false, { 30 },           30,  30 },
        { { 20, 5 },    K::downKey,     false, { 6 },            6,   6 },
        { { 20, 5 },    K::upKey,       false, { 4 },            4,   4 },
        { { 50 },       K::returnKey,   false, { 50 },           50,  50 },
        { { 199 },      K::downKey,     true,  { 199 },          199, 199 },
        { { 0 },        K::upKey,       true,  { 0 },            0,   0 },
        { { 10 },       K::downKey,     true,  { 10, 11 },       11,  11 },
        { { 10 },       K::upKey,       true,  { 9, 10 },        9,   9 },
        { { 10, 11, 12 }, K::upKey,     true,  { 10, 11 },       11,  11 },
        { { 12, 11, 10 }, K::downKey,   true,  { 11, 12 },       11,  11 },
        { { 3 },        'a',            false, { 3 },            3,   -1 },
        { { 3 },        K::deleteKey,   false, { 3 },            3,   -1 },
        { { 3 },        K::homeKey,     false, { 3 },            3,   -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "key " << c.code << " shift " << c.shift << " from " << c.before.size() << " rows, last "
                                           << (c.before.empty() ? -1 : c.before.back()));
        // Rows are added in the order of the table, because the last one added is where the key
        // starts from.
        m_ram->deselectAllRows();
        for (auto r : c.before)
            m_ram->selectRow (r, false, false);
        m_dc->m_iActiveList = 1;
        m_dc->m_iCurProgNo = 999;
        m_rom->selectRow (4);
        // Fills the row about to be picked with its own pattern: for row 70 it is 70, 73 and so on
        // to 97, then 0. When no pick is expected, jmax sends the values to row 0 instead of to
        // row -1.
        for (int j = 0; j < 32; ++j)
            m_ram->setProgParam (juce::jmax (c.picked, 0), j, (c.picked + 3 * j) % 100);
        m_backend.m_sent.clear();
        m_picks = 0;

        // The list returns false even for keys it acts on.
        EXPECT_FALSE (press (*m_ram, key (c.code, c.shift)));

        EXPECT_EQ (c.after, selectedRows (*m_ram));
        EXPECT_EQ (c.last, m_ram->getLastRowSelected());
        // A key pick leaves the active list and the other list alone.
        EXPECT_EQ (1, m_dc->m_iActiveList);
        EXPECT_EQ ((std::vector<int> { 4 }), selectedRows (*m_rom));

        // Keys the list does not handle, and return without a selection, must send nothing and
        // leave the current number at 999.
        if (c.picked < 0)
        {
            EXPECT_TRUE (m_backend.m_sent.isEmpty());
            EXPECT_EQ (999, m_dc->m_iCurProgNo);
            EXPECT_EQ (0, m_picks);
            continue;
        }
        EXPECT_EQ (c.picked, m_dc->m_iCurProgNo);
        EXPECT_EQ (deviceRow (c.picked), std::vector<int> (m_dc->getEditBuf(), m_dc->getEditBuf() + 32));
        // An assertion, because the next checks index into the messages and need all four to be
        // there.
        ASSERT_EQ (4, m_backend.m_sent.size());
        // The third message is the program change, with the row modulo 100 in hex: row 199 gives
        // C0 63.
        EXPECT_EQ (juce::String::formatted ("C0 %02X", c.picked % 100), m_backend.m_sent[2]);
        EXPECT_EQ (dumpHex (deviceRow (c.picked)), m_backend.m_sent[3]);
        EXPECT_EQ (1, m_picks);
    }
}

TEST_F (DeviceList, KeysWithin150MsAreDropped)
{
    const auto down = key (juce::KeyPress::downKey);
    // Taken before any key is accepted, so it serves as a lower limit for the times stored later.
    const auto now = juce::Time::currentTimeMillis();

    // A key accepted just now: the next one falls inside the gap however slow the machine is,
    // short of a stall of 150 ms between these two lines.
    const auto last = juce::Time::currentTimeMillis();
    m_ram->m_lLastKeyTime = last;
    EXPECT_FALSE (m_ram->keyPressed (down));
    EXPECT_EQ (0, m_ram->getNumSelectedRows());
    // A dropped key leaves the stored time alone. Otherwise a key repeating faster than every 150
    // ms would keep pushing the gap ahead and be blocked for as long as it is held.
    EXPECT_EQ (last, m_ram->m_lLastKeyTime);
    EXPECT_TRUE (m_backend.m_sent.isEmpty());

    // A gap of exactly 150 ms is already long enough.
    m_ram->m_lLastKeyTime = juce::Time::currentTimeMillis() - 150;
    EXPECT_FALSE (m_ram->keyPressed (down));
    EXPECT_EQ ((std::vector<int> { 0 }), selectedRows (*m_ram));
    EXPECT_GE (m_ram->m_lLastKeyTime, now);

    // Any key restarts the gap, also one the list does not handle.
    m_ram->m_lLastKeyTime = 0;
    EXPECT_FALSE (m_ram->keyPressed (juce::KeyPress ('x')));
    EXPECT_GE (m_ram->m_lLastKeyTime, now);
    // The 'x' just before has restarted the gap, so this key is dropped and the selection stays at
    // row 0.
    m_ram->keyPressed (down);
    EXPECT_EQ ((std::vector<int> { 0 }), selectedRows (*m_ram));

    juce::Thread::sleep (160);
    m_ram->keyPressed (down);
    EXPECT_EQ ((std::vector<int> { 1 }), selectedRows (*m_ram));
}

TEST_F (DeviceList, AccessorsIgnoreWhatLiesOutsideTheRows)
{
    m_ram->setProgParam (5, 20, 300);
    m_ram->setProgCategory (5, 1);
    m_ram->setDispProgName (5, "HELLO");
    // The value comes back as stored: 300 is neither limited nor cut to a byte.
    EXPECT_EQ (300, m_ram->getProgParam (5, 20));
    EXPECT_EQ (1, m_ram->getProgCategory (5));
    // Names are padded with blanks to ten characters.
    EXPECT_EQ (juce::String ("HELLO     "), m_ram->getCellText (5, 3));

    // A copy of all rows, to show that a write with a bad index does not land in some other row
    // either.
    std::vector<std::vector<int>> before;
    for (int r = 0; r < 200; ++r)
        before.push_back (deviceRow (r));

    m_ram->setProgParam (200, 0, 5);
    m_ram->setProgParam (-1, 0, 5);
    m_ram->setProgParam (0, 32, 5);
    m_ram->setProgParam (0, -1, 5);
    m_ram->setDispProgName (250, "X");
    m_ram->setDispProgName (-3, "X");
    m_ram->setProgCategory (-1, 1);
    m_ram->setProgCategory (200, 1);

    for (int r = 0; r < 200; ++r)
        EXPECT_EQ (before[(size_t) r], deviceRow (r)) << r;
    EXPECT_EQ (200, m_ram->getNumRows());

    // Reads outside the rows or the 32 parameters give 0, which a caller cannot tell from a stored
    // 0.
    EXPECT_EQ (0, m_ram->getProgParam (200, 0));
    EXPECT_EQ (0, m_ram->getProgParam (-1, 0));
    EXPECT_EQ (0, m_ram->getProgParam (0, 32));
    EXPECT_EQ (0, m_ram->getProgParam (0, -1));
    EXPECT_EQ (0, m_ram->getProgCategory (200));
    EXPECT_EQ (0, m_ram->getProgCategory (-1));

    // A click reported for a row that is not there picks nothing.
    m_ram->cellClicked (200, 1, click (*m_ram));
    EXPECT_TRUE (m_backend.m_sent.isEmpty());
}

TEST_F (DeviceList, UpdateUserProgMarksEveryRowAsTheUnitsOwn)
{
    for (int r = 0; r < 200; ++r)
    {
        // Mixes rows without a source, rows from elsewhere and flagged and unflagged ones, so the
        // update has to treat them all alike.
        m_ram->m_aRows[r]->m_iProgNo = r % 3 == 0 ? -1 : 250;
        m_dc->m_bProgChanged[r] = r % 2 == 0;
    }
    m_ram->setProgParam (3, 0, 70);      // outside the name code
    m_ram->setProgParam (3, 10, 1);
    // Holding the edit buffer saved stops edits from raising flags, but it must not stop this
    // update from clearing them.
    m_dc->m_bEditBufSaved = true;

    m_ram->UpdateUserProg();

    for (int r = 0; r < 200; ++r)
    {
        EXPECT_EQ (r, m_ram->m_aRows[r]->m_iProgNo);
        EXPECT_FALSE (m_dc->m_bProgChanged[r]) << r;
    }
    // The update also tidies the data: the 70 outside the name code becomes 0, and the category
    // takes the 1 that was put in parameter 10.
    EXPECT_EQ (0, m_ram->getProgParam (3, 0));
    EXPECT_EQ (1, m_ram->getProgCategory (3));
    EXPECT_EQ (juce::String ("003 : RAM"), m_ram->getCellText (3, 2));
}
