// Write Current Program, Transmit All, Receive All and the quit request
// against the simulated unit, byte for byte with the pauses.

#include "CommandFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "DataCenter.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

namespace
{
    // The content the tests expect in the edit buffer, and in the row and on the unit after a
    // write.
    const auto kEdit = CommandFixture::editProgram();

    // The message that sends row p to the unit. The number goes out as hundreds and remainder
    // because a SysEx data byte holds at most 127: 150 becomes 01 32, 199 becomes 01 63. The
    // payload is the fixture's own program for row p, so it only matches while the test leaves
    // that row as it was.
    std::string programWrite (int p)
    {
        return juce::String::formatted ("F0 7D 30 08 01 0F 4C %02X %02X ", p / 100, p % 100).toStdString()
               + DeviceLinkFixture::hexOf (CommandFixture::rowProgram (p)) + " F7";
    }

}

// The simulated unit is attached before each test and answers through m_link. A test that resets
// m_link gets no replies and plays the unit itself with deliver, which holds a transfer at a known
// step.
class WriteTransferQuit : public CommandFixture
{
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        attachConnectedQuado();
    }

    // Until the end-of-transfer event has sent the edit buffer back.
    bool runToTheEnd() { return pumpUntil ([this] { return lastSentIs (editDump()); }, 30000); }

    std::string nameOf (int row) { return m_lib->m_ListRAM->getCellText (row, 3).trimEnd().toStdString(); }
};

TEST_F (WriteTransferQuit, WriteCurrentProgramToTheSelectedUserProgram)
{
    struct Case
    {
        int selected;
        // Button indexes in the order of the questions: 0 is OK, 1 is Cancel. A Cancel at the
        // first question means the second is never asked.
        std::vector<int> answers;
        std::vector<std::string> questions;
        const char* modeChange;   // carries the selected program number before the write; "" when nothing is written
    };
    const std::string first = "Write: | Write current program to 057\nAre you sure? |  OK  | Cancel";
    const std::string second = "Warning : | Write to 057 ? |  OK  | Cancel";
    // 57 goes out as 00 39 and 257 as 02 39, hundreds and remainder again. A selection of 257
    // still writes to user program 57, but only after a second question.
    const Case cases[] = {
        { 57,  { 0 },    { first },         "F0 7D 30 08 01 0F 4E 00 00 39 F7" },
        { 257, { 0, 0 }, { first, second }, "F0 7D 30 08 01 0F 4E 00 02 39 F7" },
        { 57,  { 1 },    { first },         "" },
        { 257, { 0, 1 }, { first, second }, "" },
        { 257, { 1 },    { first },         "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.selected);
        // A written case changes the row, the flag, both numbers and the unit's copy, so each
        // round sets them all again. Current program 3 differs from 57, which lets the checks tell
        // a write from a cancel.
        setRow (57, rowProgram (57));
        dc().m_bProgChanged[57] = true;
        dc().m_iSelProgNo = c.selected;
        dc().m_iCurProgNo = 3;
        // With the librarian page shown the write is greyed and invoke would return false.
        dc().m_iCurPage = 1;
        m_unit->setUserProgram (57, rowProgram (57));
        takeLog();
        m_answers.assign (c.answers.begin(), c.answers.end());

        ASSERT_TRUE (invoke (0x103));
        EXPECT_EQ (c.questions, takePrompts());

        // A cancel at either question must leave no trace: no message, and the row, its changed
        // mark and both program numbers as they were.
        if (juce::String (c.modeChange).isEmpty())
        {
            EXPECT_EQ ("", takeLog());
            EXPECT_EQ (hexOf (rowProgram (57)), rowHex (57));
            EXPECT_TRUE (dc().m_bProgChanged[57]);
            EXPECT_EQ (c.selected, dc().m_iSelProgNo);
            EXPECT_EQ (3, dc().m_iCurProgNo);
            continue;
        }

        // The list takes the edit buffer before the test pumps for the unit's answer. Both numbers
        // end at 57, also when 257 was selected.
        EXPECT_EQ (hexOf (kEdit), rowHex (57));
        EXPECT_EQ ("EDITING", nameOf (57));
        EXPECT_FALSE (dc().m_bProgChanged[57]);
        EXPECT_EQ (57, dc().m_iSelProgNo);
        EXPECT_EQ (57, dc().m_iCurProgNo);

        // The unit stores its edit buffer and answers; the editor then selects the program on the unit.
        ASSERT_TRUE (pumpUntil ([this] { return lastSentIs ("pause 5 ms"); }));
        // The write request names program 57 (00 39), while the mode change still carries the old
        // selection. The last three messages are bank select, high and low byte, and program
        // change 57 on MIDI channel 6.
        EXPECT_EQ (lines ({ "F0 7D 30 08 01 0F 11 00 39 F7", "pause 150 ms", c.modeChange, "pause 200 ms",
                            "B5 00 00", "B5 20 00", "C5 39", "pause 5 ms" }),
                   takeLog());
        // No program data went over the link, so the unit can only have stored its own edit
        // buffer.
        EXPECT_EQ (hexOf (kEdit), hexOf (m_unit->getUserProgram (57)));
    }
}

TEST_F (WriteTransferQuit, TransmitQuestionNamesTheModel)
{
    // 8 gives one name; 0 and 3 both give the other. Answering Cancel keeps each round from
    // starting a transfer that would block the next.
    const std::pair<unsigned char, const char*> models[] = { { 8, "quado" }, { 0, "lumo" }, { 3, "lumo" } };
    for (const auto& [model, name] : models)
    {
        dc().m_ucModel = model;
        answer ({ 1 });
        ASSERT_TRUE (invoke (0x104));
        EXPECT_EQ (std::vector<std::string> { "Transmit: | This command will overwrite 200 programs of your TALISMA "
                                              + std::string (name) + ". \nAre you sure? |  OK  | Cancel" },
                   takePrompts());
    }
    EXPECT_EQ ("", takeLog());
    EXPECT_FALSE (rx().m_bTxAll);
    EXPECT_FALSE (dc().m_bEditBufSaved);
}

TEST_F (WriteTransferQuit, TransmitAllSendsEveryProgramAndRestoresTheEditBuffer)
{
    dc().m_iSelProgNo = 17;
    // The marks lie at both ends of the list and in between, yet all 200 programs must go out,
    // since this transfer ignores them.
    for (int p : { 0, 5, 199 })
        dc().m_bProgChanged[p] = true;
    // Disabled here so that the check at the end shows the finished transfer enabling the buttons
    // again.
    m_lib->setTxRxEnable (false);

    ASSERT_TRUE (invoke (0x104));
    EXPECT_TRUE (rx().m_bTxAll);
    EXPECT_FALSE (rx().m_bTxChangedOnly);
    EXPECT_TRUE (dc().m_bEditBufSaved);
    EXPECT_NE (0, infoOf (0x104).flags & juce::ApplicationCommandInfo::isDisabled);   // inactive while it runs
    dc().getEditBuf()[0] = 1;                   // the saved copy comes back at the end

    ASSERT_TRUE (runToTheEnd());
    // The mode change carries the selected program, 17 as 11 hex. No pauses stand between the
    // programs: each one waits for the unit's confirmation of the one before.
    juce::StringArray expected { "F0 7D 30 08 01 0F 4E 00 00 11 F7", "pause 200 ms" };
    for (int p = 0; p < 200; ++p)
        expected.add (programWrite (p));
    expected.add (editDump());
    EXPECT_EQ (lines (expected), takeLog());
    for (int p = 0; p < 200; ++p)
        ASSERT_FALSE (dc().m_bProgChanged[p]) << p;
    EXPECT_EQ (hexOf (kEdit), editBufHex());
    EXPECT_TRUE (m_lib->m_ButtonTx->isEnabled());
    EXPECT_EQ (17, m_lib->m_ListRAM->getSelectedRow());
    EXPECT_EQ (0, m_app->m_iQuits);
}

TEST_F (WriteTransferQuit, ReceiveAllFromTheCommand)
{
    // 30 appears as 1E in the mode change. 77 is there to be seen going back to 0 when the
    // transfer starts.
    dc().m_iSelProgNo = 30;
    dc().m_iCurProgNo = 77;
    m_unit->setSelectedProgram (123);
    m_unit->setMode (1);

    answer ({ 1 });
    ASSERT_TRUE (invoke (0x105));
    EXPECT_EQ (std::vector<std::string> { "Receive: | This command will overwrite current list. \nAre you sure? |   OK   | Cancel" },
               takePrompts());
    EXPECT_EQ ("", takeLog());

    m_link.reset();   // the first steps by hand
    // With no answer queued the question counts as accepted. The unit is cut off, so the transfer
    // stops after asking for program 0.
    ASSERT_TRUE (invoke (0x105));
    EXPECT_EQ (1u, takePrompts().size());
    EXPECT_EQ (0, dc().m_iCurProgNo);
    EXPECT_EQ (0, rx().m_iTransferIndex);
    EXPECT_TRUE (rx().m_bRxAll);
    EXPECT_TRUE (dc().m_bEditBufSaved);
    EXPECT_EQ (lines ({ "F0 7D 30 08 01 0F 4E 00 00 1E F7", "pause 200 ms", "F0 7D 30 08 01 0F 1C 00 00 F7" }), takeLog());

    // Neither transfer starts again on top of it.
    answer ({ 0, 0 });
    // Two OKs are queued, so a question would be accepted and a second transfer would start. Both
    // calls must give up before they ask.
    m_actions->executeRxProg();
    m_actions->executeTxProg (true, false);
    EXPECT_TRUE (takePrompts().empty());
    EXPECT_EQ ("", takeLog());
}

TEST_F (WriteTransferQuit, QuitWithoutAnOffer)
{
    struct Case
    {
        const char* what;
        bool connected;
        bool changed;
    };
    // Each case lacks one of the two conditions for the offer: a connected unit and a changed
    // program.
    const Case cases[] = { { "not connected", false, true }, { "nothing changed", true, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        dc().m_bConnected = c.connected;
        std::fill (std::begin (dc().m_bProgChanged), std::end (dc().m_bProgChanged), false);
        dc().m_bProgChanged[9] = c.changed;
        m_app->m_iQuits = 0;

        // False means the quit has been carried out at once; true means it waits for a transfer.
        EXPECT_FALSE (m_actions->executeQuit());
        EXPECT_EQ (1, m_app->m_iQuits);
        EXPECT_TRUE (takePrompts().empty());
    }
    EXPECT_EQ ("", takeLog());
}

TEST_F (WriteTransferQuit, QuitOfferAnsweredNo)
{
    dc().m_bProgChanged[9] = true;
    answer ({ 1 });
    EXPECT_FALSE (m_actions->executeQuit());
    EXPECT_EQ (std::vector<std::string> { "Update: | Transmit all modified programs before quitting? |   Yes  |   No   (question)" },
               takePrompts());
    EXPECT_EQ (1, m_app->m_iQuits);
    EXPECT_EQ ("", takeLog());
    // No gives up the transmit, not the changes: the mark stays although the program quits.
    EXPECT_TRUE (dc().m_bProgChanged[9]);
}

TEST_F (WriteTransferQuit, QuitOfferAnsweredYesTransmitsTheChangedProgramsThenQuits)
{
    // Program 4 is selected but not marked, so it must appear in the mode change and not among the
    // programs sent.
    dc().m_iSelProgNo = 4;
    for (int p : { 150, 3, 199 })
        dc().m_bProgChanged[p] = true;

    answer ({ 0 });
    EXPECT_TRUE (m_actions->executeQuit());
    EXPECT_EQ (1u, takePrompts().size());
    EXPECT_EQ (0, m_app->m_iQuits);   // the window stays while the programs go out
    EXPECT_TRUE (rx().m_bTxChangedOnly);

    ASSERT_TRUE (runToTheEnd());
    ASSERT_TRUE (pumpUntil ([this] { return m_app->m_iQuits > 0; }));
    // The marks were set as 150, 3, 199, but the programs go out in ascending order. The edit
    // buffer goes back last, before the quit.
    EXPECT_EQ (lines ({ "F0 7D 30 08 01 0F 4E 00 00 04 F7", "pause 200 ms",
                        programWrite (3), programWrite (150), programWrite (199), editDump() }),
               takeLog());
    for (int p = 0; p < 200; ++p)
        ASSERT_FALSE (dc().m_bProgChanged[p]) << p;
    for (int p : { 3, 150, 199 })
        EXPECT_EQ (hexOf (rowProgram (p)), hexOf (m_unit->getUserProgram (p)));
    // The unit's program 4 still differs from the list's row, which shows that the two do not
    // start out equal and that the matches above come from the transfer.
    EXPECT_NE (hexOf (rowProgram (4)), hexOf (m_unit->getUserProgram (4)));
    EXPECT_EQ (1, m_app->m_iQuits);
    EXPECT_TRUE (takePrompts().empty());
}

// A quit during a running transfer starts nothing on top of it: it waits for its end.
TEST_F (WriteTransferQuit, QuitDuringATransferWaitsForItsEnd)
{
    m_link.reset();   // replies by hand
    dc().m_bProgChanged[5] = true;
    dc().m_bProgChanged[6] = true;
    // Starts without a question and sends only the marked programs, here 5 and then 6.
    m_actions->executeTxProg (false, true);
    takeLog();

    EXPECT_TRUE (m_actions->executeQuit());
    EXPECT_TRUE (takePrompts().empty());   // no offer: the transfer sends them already
    EXPECT_EQ ("", takeLog());
    // Program 5 is out and unconfirmed; the quit request has not moved the transfer on.
    EXPECT_EQ (5, rx().m_iTransferIndex);
    EXPECT_EQ (0, m_app->m_iQuits);

    // The unit's confirmation of program 5 brings out 6. The second one finds nothing left to
    // send, so the edit buffer goes back and the waiting quit comes, once.
    deliver ("F0 7D 30 08 01 0F 21 F7");
    EXPECT_EQ (programWrite (6), takeLog());
    deliver ("F0 7D 30 08 01 0F 21 F7");
    ASSERT_TRUE (pumpUntil ([this] { return m_app->m_iQuits > 0; }));
    EXPECT_EQ (editDump(), takeLog());
    EXPECT_EQ (1, m_app->m_iQuits);
}
