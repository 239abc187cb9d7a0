// The device list's edits move rows: the program being edited keeps its name
// and category going to the row that holds it, every row whose bytes an edit
// changes is marked, and the mark tells what the unit lacks, so that the
// quit's transmit leaves the unit holding exactly the list.

#include "CommandFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "MidiReceiver.h"
#include "PGNameEditComponent.h"
#include "RowTools.h"
#include "ZRLibComponent.h"

#include <functional>

namespace
{
    constexpr int kDeadlineMs = 60000;
    using RowTools::clickOn;
    using RowTools::rowsFrom;
}

class RowsThatMove : public CommandFixture
{
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        attachConnectedQuado();
        for (int p = 0; p < 200; ++p)
            m_unit->setUserProgram (p, rowProgram (p));   // unit and list agree
        attachNamePanel();
        m_lib->setTxRxEnable (true);
    }

    CProgNameTable& ram() { return *m_lib->m_ListRAM; }

    // The user clicks device row `row`, as the list shows it.
    void pickDeviceRow (int row)
    {
        ram().selectRow (row);
        ram().cellClicked (row, 1, clickOn (ram()));
        const auto shown = juce::String::formatted ("%03d ", row).toStdString() + rowName (row);
        ASSERT_TRUE (pumpUntil ([&] { return strip() == shown; }));
    }

    // Selects device rows for the clipboard commands, as a click and its paint do.
    void selectForEdit (int row)
    {
        dc().m_iActiveList = 0;
        ram().selectRow (row);
        juce::Image image (juce::Image::ARGB, 100, 14, true);
        juce::Graphics g (image);
        ram().paintRowBackground (g, row, 100, 14, true);
    }

    // Factory row 0 on the clipboard.
    void copyFactoryRow0()
    {
        dc().m_iActiveList = 1;
        m_lib->m_ListROM->selectRow (0);
        m_actions->executeCopy();
    }

    void rename (const juce::String& name)
    {
        m_panel->m_PGNameBox->setText (name, true);
        ASSERT_TRUE (pumpUntil ([&] { return dc().getCurProgName().trimEnd() == name; }));
        m_panel->textEditorReturnKeyPressed (*m_panel->m_PGNameBox);
    }
};

// The user edits device row 10 ("ROW 010") and an edit of the list moves it,
// or takes it away; then types a name with Return and picks a category. The
// name and the category go to the row that holds program "ROW 010" now, and
// to no row when none does (the edit buffer and the unit still get them).
TEST_F (RowsThatMove, ANameAndACategoryFollowTheProgramBeingEdited)
{
    struct Case
    {
        const char* what;
        std::function<void()> edit;
        int rowNow;   // -1: the program has no row any more
    };
    const Case cases[] = {
        { "cut row 5", [this] { selectForEdit (5); m_actions->executeCut(); }, 9 },
        { "insert at row 3", [this] { copyFactoryRow0(); selectForEdit (3); m_actions->executeInsert(); }, 11 },
        { "cut row 20", [this] { selectForEdit (20); m_actions->executeCut(); }, 10 },
        { "cut row 10", [this] { selectForEdit (10); m_actions->executeCut(); }, -1 },
        { "clear row 10", [this] { selectForEdit (10); m_actions->executeClear(); }, -1 },
        { "paste over row 10", [this] { copyFactoryRow0(); selectForEdit (10); m_actions->executePaste(); }, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        for (int p = 0; p < 200; ++p)
            setRow (p, rowProgram (p));
        ram().setProgCategory (10, 0);   // "[G]"
        std::fill (std::begin (dc().m_bProgChanged), std::end (dc().m_bProgChanged), false);
        pickDeviceRow (10);
        ASSERT_EQ ("010 ROW 010", strip());

        c.edit();
        pumpFor (50);
        std::vector<std::string> rowsBefore;
        for (int r = 0; r < 200; ++r)
            rowsBefore.push_back (rowHex (r));
        const int shown = c.rowNow >= 0 ? c.rowNow : 10;
        EXPECT_EQ (juce::String::formatted ("%03d ROW 010", shown).toStdString(), strip());
        EXPECT_EQ (c.rowNow, dc().m_iCurProgNo);
        EXPECT_EQ (shown, dc().m_iSelProgNo);

        m_backend.clearLog();
        rename ("MYLEAD");
        m_panel->m_ZRCategory->setSelectedId (2, juce::sendNotification);
        pumpFor (50);

        for (int r = 0; r < 200; ++r)
        {
            if (r != c.rowNow)
            {
                ASSERT_EQ (rowsBefore[(size_t) r], rowHex (r)) << "row " << r << " holds another program";
                continue;
            }
            EXPECT_EQ ("MYLEAD", rowName (r));
            EXPECT_EQ (1, ram().getProgCategory (r));
            EXPECT_TRUE (dc().m_bProgChanged[r]);
        }
        EXPECT_EQ ("MYLEAD    ", dc().getCurProgName().toStdString());
        EXPECT_EQ (1, dc().getEditBuf()[10]);
        const auto sent = m_backend.getLog();
        ASSERT_EQ (2, sent.size());
        EXPECT_TRUE (sent[0].startsWith ("F0 7D 30 08 01 0F 40 " + HexBytes::of (dc().getEditBuf(), 10))) << sent[0];
        EXPECT_EQ ("F0 7D 30 08 01 0F 41 01 0A 00 01 F7", sent[1].toStdString());
    }
}

// Rename row 10, cut row 5, insert a factory program at row 3, quit with
// "Update:" Yes: every row the edits moved is marked and sent, and afterwards
// the unit holds exactly the list.
TEST_F (RowsThatMove, AfterCutInsertAndRenameTheQuitsTransmitLeavesTheUnitHoldingTheList)
{
    pickDeviceRow (10);
    rename ("MYLEAD");
    EXPECT_EQ ((std::vector<int> { 10 }), RowTools::changedRows (dc()));

    selectForEdit (5);
    m_actions->executeCut();
    EXPECT_EQ ("MYLEAD", rowName (9));
    EXPECT_EQ (rowsFrom (5), RowTools::changedRows (dc())) << "a cut marks every row it moved";

    copyFactoryRow0();
    selectForEdit (3);
    m_actions->executeInsert();
    EXPECT_EQ (rowsFrom (3), RowTools::changedRows (dc())) << "an insert marks the rows it pushed down too";
    EXPECT_EQ ("MYLEAD", rowName (10));

    answer ({ 0 });   // Update: Yes
    EXPECT_TRUE (m_actions->executeQuit());
    ASSERT_TRUE (pumpUntil ([this] { return m_app->m_iQuits > 0; }, kDeadlineMs));
    ASSERT_TRUE (m_unit->waitUntilIdle());
    for (int p = 0; p < 200; ++p)
        ASSERT_EQ (rowHex (p), hexOf (m_unit->getUserProgram (p))) << "program " << p;
    EXPECT_TRUE (RowTools::changedRows (dc()).empty());
}

// A cut alone changes what the unit would get: the quit offers to transmit.
TEST_F (RowsThatMove, ACutAloneIsOfferedAtTheQuit)
{
    selectForEdit (150);
    m_actions->executeCut();
    EXPECT_EQ (rowsFrom (150), RowTools::changedRows (dc()));
    answer ({ 1 });
    EXPECT_FALSE (m_actions->executeQuit());
    const auto prompts = takePrompts();
    ASSERT_EQ (1u, prompts.size());
    EXPECT_EQ ("Update: | Transmit all modified programs before quitting? |   Yes  |   No   (question)", prompts[0]);
}

// Write Current Program... on the editor page: with a unit connected the row
// takes the edit buffer and its mark goes; with none the write reached no unit
// and the row stays marked (so the next connect asks before receiving over it).
TEST_F (RowsThatMove, AWriteLowersTheMarkOnlyWhenAUnitTookIt)
{
    for (bool connected : { false, true })
    {
        SCOPED_TRACE (connected ? "connected" : "no unit");
        dc().m_bConnected = connected;
        dc().m_iCurPage = 1;
        dc().m_iSelProgNo = 5;
        std::fill (std::begin (dc().m_bProgChanged), std::end (dc().m_bProgChanged), false);
        setRow (5, rowProgram (5));
        setEditBuf (editProgram());
        answer ({ 0 });

        ASSERT_TRUE (invoke (0x103));
        EXPECT_EQ (hexOf (editProgram()), rowHex (5));
        EXPECT_EQ (! connected, dc().m_bProgChanged[5]);
        takePrompts();
    }
}
