/*
 * Runs copy, cut, clear, paste and insert on the device program list and compares names,
 * clipboard, selection and change marks with what each edit should leave. SetUp names the rows
 * R000 to R199, and the helpers fill the clipboard with C0, C1 and so on, so a name tells where a
 * row came from. The tests select rows, call one edit on m_ram and read the result back through
 * m_dc. Clipboard and change marks live in that shared data model and outlast an edit, so the
 * tests that loop over edit cases reset the marks first.
 */
#include "ListFixture.h"

#include "RowTools.h"

namespace
{
    using RowTools::changedRows;
    using RowTools::rowsFrom;

    // Only trailing blanks are cut: a name such as " 003" keeps its leading one.
    juce::StringArray clipNames (DataCenter& dc)
    {
        juce::StringArray names;
        for (auto* record : dc.m_aClipBoard)
            names.add (record->getDispProgName().trimEnd());
        return names;
    }

    // Clipboard records named "C0", "C1", ... with program number 300 + i.
    void fillClipboard (DataCenter& dc, int count)
    {
        dc.m_aClipBoard.clear();
        for (int i = 0; i < count; ++i)
        {
            auto* record = new CProgParamColumn();
            record->setDispProgName ("C" + juce::String (i));
            // Counting from 300 stays clear of the row indexes 0 to 199, so a number found in a
            // row shows that it came with the record.
            record->m_iProgNo = 300 + i;
            record->setProgCategory (1);
            dc.m_aClipBoard.add (record);
        }
    }
}

class DeviceListEditing : public ListFixture
{
protected:
    void SetUp() override
    {
        // The list pointers start out null, so the base has to build the lists before rows can be
        // named.
        ListFixture::SetUp();
        nameDeviceRows();
    }

    // Adds the rows one by one without deselecting the others, in the order given; the last one
    // passed becomes the last selected row.
    void select (const std::vector<int>& rows)
    {
        m_ram->deselectAllRows();
        for (auto r : rows)
            m_ram->selectRow (r, false, false);
    }

    // Both ends are included. With from above to the result is empty, which the cases at row 0
    // rely on: names (0, -1) equals original (0, -1).
    juce::StringArray names (int from, int to)
    {
        juce::StringArray result;
        for (int r = from; r <= to; ++r)
            result.add (deviceName (r));
        return result;
    }

    // "Rfrom" ... "Rto" as nameDeviceRows gave them.
    static juce::StringArray original (int from, int to)
    {
        juce::StringArray result;
        for (int r = from; r <= to; ++r)
            result.add (juce::String::formatted ("R%03d", r));
        return result;
    }
};

TEST_F (DeviceListEditing, CopyTakesTheSelectedRowsInRowOrder)
{
    m_ram->setProgParam (3, 0, 70);   // not in the name code: the copy carries the name as text
    m_ram->m_aRows[7]->m_iProgNo = 450;
    m_ram->setProgCategory (9, 1);
    m_ram->setProgParam (9, 25, 123);
    // Picked out of order on purpose: the clipboard must come out as 3, 7, 9, while row 7, picked
    // last, stays the last selected row.
    select ({ 9, 3, 7 });

    m_ram->Copy();

    ASSERT_EQ (3, m_dc->getNumRowsClipBoard());
    EXPECT_EQ ((juce::StringArray { " 003", "R007", "R009" }), clipNames (*m_dc));
    // The 70 written to row 3 has no character, so the name text holds a blank there, and the copy
    // reads back 0 instead of 70.
    EXPECT_EQ (0, m_dc->m_aClipBoard[0]->getProgParam (0));
    EXPECT_EQ (450, m_dc->m_aClipBoard[1]->m_iProgNo);
    EXPECT_EQ (1, m_dc->m_aClipBoard[2]->getProgCategory());
    EXPECT_EQ (123, m_dc->m_aClipBoard[2]->getProgParam (25));
    EXPECT_TRUE (m_ram->m_bClipFilled);
    EXPECT_EQ ((std::vector<int> { 3, 7, 9 }), selectedRows (*m_ram));
    EXPECT_EQ (7, m_ram->getLastRowSelected());
    // Copying changes no row, so it marks none.
    EXPECT_TRUE (changedRows (*m_dc).empty());
}

TEST_F (DeviceListEditing, WithNoRowSelectedOnlyTheClipboardEmpties)
{
    fillClipboard (*m_dc, 2);
    m_ram->Copy();
    EXPECT_EQ (0, m_dc->getNumRowsClipBoard());
    // The flag is raised by the call itself, even though nothing was selected and the clipboard
    // ended up empty.
    EXPECT_TRUE (m_ram->m_bClipFilled);

    // Filled again before each edit, since an already empty clipboard would prove nothing.
    fillClipboard (*m_dc, 2);
    m_ram->Cut();
    EXPECT_EQ (0, m_dc->getNumRowsClipBoard());

    fillClipboard (*m_dc, 2);
    m_ram->Clear();
    EXPECT_EQ (0, m_dc->getNumRowsClipBoard());

    // Paste and Insert have no row to work at: nothing changes, the clipboard stays.
    fillClipboard (*m_dc, 2);
    m_ram->Paste();
    m_ram->Insert();

    EXPECT_EQ (original (0, 199), names (0, 199));
    EXPECT_EQ (200, m_ram->getNumRows());
    EXPECT_EQ (0, m_ram->getNumSelectedRows());
    EXPECT_EQ (2, m_dc->getNumRowsClipBoard());
    EXPECT_TRUE (changedRows (*m_dc).empty());
}

TEST_F (DeviceListEditing, CutRemovesTheRowsAndFillsUpWithInitialPrograms)
{
    select ({ 10, 12 });

    m_ram->Cut();

    EXPECT_EQ ((juce::StringArray { "R010", "R012" }), clipNames (*m_dc));
    EXPECT_EQ (200, m_ram->getNumRows());
    EXPECT_EQ (original (0, 9), names (0, 9));
    EXPECT_EQ (juce::String ("R011"), deviceName (10));
    // Two rows are gone above this point, so each name sits two rows higher: R013 at 11, R199 at
    // 197. R011 had only one gap above it and moved to 10.
    EXPECT_EQ (original (13, 199), names (11, 197));
    for (int r : { 198, 199 })
    {
        EXPECT_EQ (juce::String ("INIT SOUND"), deviceName (r));
        // Column 2 shows where a program came from; an initial program has no source.
        EXPECT_EQ (juce::String ("--- : ---"), m_ram->getCellText (r, 2));
    }
    // The selection shrinks to the first row that was cut.
    EXPECT_EQ ((std::vector<int> { 10 }), selectedRows (*m_ram));
    EXPECT_EQ (11, m_ram->m_iLastRow);
    EXPECT_EQ (rowsFrom (10), changedRows (*m_dc)) << "every row whose bytes changed, the moved ones included";
}

// Nothing lies below the cut rows, so nothing moves up and only the two refilled rows are marked.
TEST_F (DeviceListEditing, CutOfTheLastRows)
{
    select ({ 199, 198 });
    m_ram->Cut();

    EXPECT_EQ ((juce::StringArray { "R198", "R199" }), clipNames (*m_dc));
    EXPECT_EQ (original (0, 197), names (0, 197));
    EXPECT_EQ (juce::String ("INIT SOUND"), deviceName (198));
    EXPECT_EQ (juce::String ("INIT SOUND"), deviceName (199));
    EXPECT_EQ ((std::vector<int> { 198 }), selectedRows (*m_ram));
    EXPECT_EQ (200, m_ram->getNumRows());
    EXPECT_EQ ((std::vector<int> { 198, 199 }), changedRows (*m_dc));
}

// Unlike Cut, no row moves: the neighbours keep their places and only rows 5 and 6 are marked. The
// outcome must be the same whether or not the edit buffer is held saved.
TEST_F (DeviceListEditing, ClearEmptiesTheRowsInPlace)
{
    for (bool saved : { false, true })
    {
        SCOPED_TRACE (saved ? "edit buffer held saved" : "edit buffer free");
        // Without this the second pass would start with the marks of the first and could not show
        // that Clear sets them itself.
        std::fill (std::begin (m_dc->m_bProgChanged), std::end (m_dc->m_bProgChanged), false);
        nameDeviceRows();
        m_ram->m_aRows[5]->m_iProgNo = 5;
        m_dc->m_bEditBufSaved = saved;
        select ({ 5, 6 });

        m_ram->Clear();

        EXPECT_EQ ((juce::StringArray { "R005", "R006" }), clipNames (*m_dc));
        // The clipboard keeps the number the row had before it was emptied.
        EXPECT_EQ (5, m_dc->m_aClipBoard[0]->m_iProgNo);
        for (int r : { 5, 6 })
        {
            EXPECT_EQ (juce::String ("INIT SOUND"), deviceName (r));
            EXPECT_EQ (juce::String ("--- : ---"), m_ram->getCellText (r, 2));
        }
        EXPECT_EQ (original (0, 4), names (0, 4));
        EXPECT_EQ (original (7, 199), names (7, 199));
        EXPECT_EQ ((std::vector<int> { 5, 6 }), selectedRows (*m_ram));
        EXPECT_EQ ((std::vector<int> { 5, 6 }), changedRows (*m_dc));
        EXPECT_TRUE (m_ram->m_bClipFilled);
    }
}

TEST_F (DeviceListEditing, InsertPushesRowsDownAndDropsThosePastTheEnd)
{
    // inserted is the smaller of records and 200 - at: of 3 records at row 198 only 2 fit, of 250
    // at row 0 only 200.
    const struct { int records; int at; int inserted; } cases[] = {
        { 2, 10, 2 }, { 3, 198, 2 }, { 1, 0, 1 }, { 1, 199, 1 }, { 0, 10, 0 }, { 250, 0, 200 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.records << " records at " << c.at);
        std::fill (std::begin (m_dc->m_bProgChanged), std::end (m_dc->m_bProgChanged), false);
        // The rows are built anew because an insert also leaves program numbers and categories
        // behind; renaming alone would let those checks pass on leftovers.
        m_ram->m_aRows.clear();
        for (int r = 0; r < 200; ++r)
            m_ram->m_aRows.add (new CProgParamColumn());
        nameDeviceRows();
        fillClipboard (*m_dc, c.records);
        select ({ c.at });

        m_ram->Insert();

        EXPECT_EQ (200, m_ram->getNumRows());
        EXPECT_EQ (original (0, c.at - 1), names (0, c.at - 1));
        for (int i = 0; i < c.inserted; ++i)
        {
            EXPECT_EQ ("C" + juce::String (i), deviceName (c.at + i));
            EXPECT_EQ (300 + i, m_ram->m_aRows[c.at + i]->m_iProgNo);
            EXPECT_EQ (1, m_ram->getProgCategory (c.at + i));
        }
        // With 2 records at row 10, R010 to R197 are expected at rows 12 to 199, and R198 and R199
        // have dropped out. With 250 at row 0 both ranges are empty.
        EXPECT_EQ (original (c.at, 199 - c.inserted), names (c.at + c.inserted, 199));
        // The inserted rows and those pushed down.
        EXPECT_EQ (c.inserted > 0 ? rowsFrom (c.at) : std::vector<int>(), changedRows (*m_dc));
        EXPECT_EQ ((std::vector<int> { c.at }), selectedRows (*m_ram));
        EXPECT_EQ (c.records, m_dc->getNumRowsClipBoard());
    }
}

TEST_F (DeviceListEditing, PasteOverwritesRowsUpToTheLast)
{
    // pasted is again limited by the rows left from at on, so 201 records at row 0 give 200.
    const struct { int records; int at; int pasted; } cases[] = {
        { 3, 198, 2 }, { 2, 198, 2 }, { 2, 10, 2 }, { 1, 0, 1 }, { 0, 10, 0 }, { 201, 0, 200 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.records << " records at " << c.at);
        std::fill (std::begin (m_dc->m_bProgChanged), std::end (m_dc->m_bProgChanged), false);
        // Renaming is enough between these cases, as only names are compared.
        nameDeviceRows();
        fillClipboard (*m_dc, c.records);
        select ({ c.at });

        m_ram->Paste();

        EXPECT_EQ (200, m_ram->getNumRows());
        EXPECT_EQ (original (0, c.at - 1), names (0, c.at - 1));
        std::vector<int> flagged;
        for (int i = 0; i < c.pasted; ++i)
        {
            EXPECT_EQ ("C" + juce::String (i), deviceName (c.at + i));
            flagged.push_back (c.at + i);
        }
        // Rows after the pasted ones keep their places, so the same range is expected on both
        // sides, and only overwritten rows are marked.
        EXPECT_EQ (original (c.at + c.pasted, 199), names (c.at + c.pasted, 199));
        EXPECT_EQ (flagged, changedRows (*m_dc));
        EXPECT_EQ ((std::vector<int> { c.at }), selectedRows (*m_ram));
    }
}

// The marks tell which rows the unit lacks: an edit raises them also while a
// transfer's saved edit buffer waits to come back, and never lowers one.
TEST_F (DeviceListEditing, EditsMarkAlsoWhileTheEditBufferIsHeldSavedAndLowerNoMark)
{
    m_dc->m_bEditBufSaved = true;
    // Row 3 lies outside both edits, so its mark shows whether an edit lowers marks it did not
    // set.
    m_dc->m_bProgChanged[3] = true;
    fillClipboard (*m_dc, 2);
    select ({ 20 });
    m_ram->Paste();
    EXPECT_EQ ((std::vector<int> { 3, 20, 21 }), changedRows (*m_dc));
    // Row 20 is still selected, so the insert pushes the pasted C0 and C1 down to rows 22 and 23.
    m_ram->Insert();

    EXPECT_EQ (juce::String ("C0"), deviceName (20));
    EXPECT_EQ (juce::String ("C1"), deviceName (21));
    EXPECT_EQ (juce::String ("C0"), deviceName (22));
    auto expected = rowsFrom (20);
    expected.insert (expected.begin(), 3);
    EXPECT_EQ (expected, changedRows (*m_dc));
}

TEST_F (DeviceListEditing, PastedRowsShowWhereTheyCameFrom)
{
    m_ram->UpdateUserProg();
    m_rom->selectRow (5);
    // The factory list copies into the same clipboard that the device list pastes from.
    m_rom->Copy();
    select ({ 20 });
    m_ram->Paste();
    // Factory rows are shown counted on from the 200 user programs: row 5 gives 205.
    EXPECT_EQ (juce::String ("205 : ROM"), m_ram->getCellText (20, 2));
    EXPECT_EQ (m_rom->getCellText (5, 3), m_ram->getCellText (20, 3));

    select ({ 42 });
    m_ram->Copy();
    select ({ 0 });
    m_ram->Paste();
    // The source is the row copied from, 42, not the row pasted to.
    EXPECT_EQ (juce::String ("042 : RAM"), m_ram->getCellText (0, 2));
    EXPECT_EQ (juce::String ("R042"), deviceName (0));
}

TEST_F (DeviceListEditing, CheckRangeTellsWhetherTheClipboardFits)
{
    // The clipboard fits when at + records is at most 200: 150 + 50 does, 150 + 51 does not. An at
    // of -1 means no selection, which counts like row 0, so 200 records fit and 201 do not.
    const struct { int records; int at; bool fits; } cases[] = {
        { 3, 198, false }, { 2, 198, true }, { 1, 199, true }, { 2, 199, false }, { 0, 199, true },
        { 200, 0, true }, { 201, 0, false }, { 201, -1, false }, { 200, -1, true }, { 1, -1, true },
        { 50, 150, true }, { 51, 150, false },
    };
    for (const auto& c : cases)
    {
        fillClipboard (*m_dc, c.records);
        if (c.at < 0)
            m_ram->deselectAllRows();
        else
            select ({ c.at });
        EXPECT_EQ (c.fits, m_ram->CheckRange()) << c.records << " records at " << c.at;
    }
}

TEST_F (DeviceListEditing, EnablesFollowTheFlagsAndTheSelection)
{
    m_ram->selectRow (4);
    // A selected row alone enables neither command.
    EXPECT_FALSE (m_ram->GetInsertEnable());
    EXPECT_FALSE (m_ram->GetCutEnable());

    m_ram->Copy();
    EXPECT_TRUE (m_ram->GetInsertEnable());
    EXPECT_FALSE (m_ram->GetCutEnable());

    // Painting the list is what raises the cut flag; the copy before it raised only the insert
    // flag.
    snapshot (*m_ram);
    EXPECT_TRUE (m_ram->GetCutEnable());

    // Once raised the flags stay, with or without a selection.
    m_ram->deselectAllRows();
    EXPECT_TRUE (m_ram->GetInsertEnable());
    EXPECT_TRUE (m_ram->GetCutEnable());
}

// Copying and painting in the factory list enable the commands of the device list too, so both
// lists work on common flags.
TEST_F (DeviceListEditing, TheFactoryListRaisesTheFlags)
{
    m_rom->selectRow (0);
    m_rom->Copy();
    EXPECT_TRUE (m_ram->GetInsertEnable());
    EXPECT_FALSE (m_ram->GetCutEnable());

    snapshot (*m_rom);
    EXPECT_TRUE (m_ram->GetCutEnable());
}
