// Around the end of a bulk transfer the strip, the edit buffer, the program
// numbers and the unit tell one story: a stopped transfer ends on the program
// it started from, a program the user chooses before the saved edit buffer
// came back stands, no pick happens while a transfer runs, and a quit waits
// only for the transmit it started.

#include "CommandFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "MidiReceiver.h"
#include "PGNameEditComponent.h"
#include "RowTools.h"
#include "ZRLibComponent.h"

namespace
{
    constexpr int kDeadlineMs = 60000;
    const auto kUnitCurrent = SimulatedUnit::makeProgram ("UNITCUR", 7);

    std::string makerHex (int function, const std::string& data)
    {
        return juce::String::formatted ("F0 7D 30 08 01 0F %02X ", function).toStdString() + data + " F7";
    }

    std::string numberHex (int p)
    {
        return juce::String::formatted ("%02X %02X", p / 100, p % 100).toStdString();
    }
}

class AfterATransfer : public CommandFixture
{
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        attachConnectedQuado();
        dc().setCurProgNo (30);
        dc().m_iSelProgNo = 30;
        m_lib->m_ListRAM->selectRow (30);
        m_lib->setTxRxEnable (false);
        attachNamePanel();
    }

    // The end-of-transfer event has run: nothing pending, nothing saved.
    bool endEventRan()
    {
        return m_actions->m_iTimerEventNo == eTimerEventNone && ! m_actions->isTransferRunning()
               && ! rx().m_bRxAll && ! rx().m_bTxAll;
    }

    // The unit's part of the automatic Receive All, by hand: its current
    // program, the 200 user programs, then its mode data naming `unitProgram`.
    void answerAutomaticReceiveAll (int unitProgram)
    {
        deliver (makerHex (0x40, hexOf (kUnitCurrent)));
        for (int h = 0; h < 200; ++h)
            deliver (makerHex (0x4C, numberHex (h) + " " + hexOf (rowProgram (h))));
        ASSERT_FALSE (rx().m_bRxAll);
        deliver (makerHex (0x42, "01 " + numberHex (unitProgram)));
    }

    bool anySent (const std::function<bool (const juce::String&)>& matches)
    {
        for (const auto& line : m_backend.getLog())
            if (matches (line))
                return true;
        return false;
    }
};

// The user is on program 30 with an edited sound; Receive All stops at program
// 50. The saved sound comes back under program 30, and a rename after it goes
// to row 30, not to the row received last.
TEST_F (AfterATransfer, AStoppedReceiveAllEndsOnTheProgramItStartedFrom)
{
    silentFrom ([] (const juce::MidiMessage& m) { return isMaker (m, 0x1C, 50); });
    ASSERT_TRUE (invoke (0x105));
    ASSERT_TRUE (pumpUntil ([this] { return lastSentIs (editDump()) && endEventRan(); }, kDeadlineMs));
    ASSERT_EQ (2u, takePrompts().size());   // the question, then the warning

    EXPECT_EQ (30, dc().m_iCurProgNo);
    EXPECT_EQ (30, dc().m_iSelProgNo);
    EXPECT_EQ ("030 EDITING", strip());
    const auto received49 = rowHex (49);
    ASSERT_EQ (hexOf (m_unit->getUserProgram (49)), received49);

    m_panel->m_PGNameBox->setText ("RENAMED", true);
    ASSERT_TRUE (pumpUntil ([this] { return dc().getCurProgName() == "RENAMED   "; }));
    m_panel->textEditorReturnKeyPressed (*m_panel->m_PGNameBox);
    EXPECT_EQ ("RENAMED", rowName (30));
    EXPECT_TRUE (dc().m_bProgChanged[30]);
    EXPECT_EQ (received49, rowHex (49));
    EXPECT_FALSE (dc().m_bProgChanged[49]);

    // The unit choosing the program received last is a change of program.
    m_unit->setSilent (false);
    m_unit->selectProgram (49);
    ASSERT_TRUE (pumpUntil ([this] { return dc().m_iCurProgNo == 49; }));
    EXPECT_EQ (received49, editBufHex());
}

// Transmit All stops at program 80; while the warning is up the user selects
// program 57 on the unit. That choice stands: after OK nothing older comes
// back, nothing is sent over program 57, and the strip shows program 57.
TEST_F (AfterATransfer, TheUnitsChoiceWhileTheStopWarningIsUpStands)
{
    silentFrom ([] (const juce::MidiMessage& m) { return isMaker (m, 0x4C, 80); });
    int boxes = 0;
    int sentBeforeOk = -1;
    Prompt::setHandler ([&] (const Prompt::Request& r)
    {
        if (++boxes == 2)   // the warning: the unit speaks while it is up
        {
            EXPECT_TRUE (r.message.contains ("Transmit All stopped at program 080"));
            m_unit->selectProgram (57);
            EXPECT_TRUE (pumpUntil ([this] { return dc().m_iCurProgNo == 57; }));
            sentBeforeOk = m_backend.getLog().size();
        }
        return 0;
    });

    ASSERT_TRUE (invoke (0x104));
    ASSERT_TRUE (pumpUntil ([&] { return boxes == 2 && endEventRan() && m_lib->m_ButtonTx->isEnabled(); }, kDeadlineMs));
    pumpFor (100);   // the reloads the end event asked for

    const auto log = m_backend.getLog();
    ASSERT_GE (sentBeforeOk, 0);
    EXPECT_EQ (sentBeforeOk, log.size()) << "sent after the warning: " << log[log.size() - 1];
    EXPECT_FALSE (dc().m_bEditBufSaved);
    EXPECT_EQ (hexOf (rowProgram (57)), editBufHex());
    EXPECT_EQ (57, dc().m_iCurProgNo);
    EXPECT_EQ (57, dc().m_iSelProgNo);
    EXPECT_EQ ("057 ROW 057", strip());
    EXPECT_EQ (57, m_lib->m_ListRAM->getSelectedRow());
    EXPECT_EQ (hexOf (rowProgram (57)), hexOf (m_unit->getEditBuffer()));
}

// The unit answers MIDI Setup's inquiry and the automatic Receive All starts;
// the librarian panel is still enabled. Keys and clicks in either list pick
// nothing until the transfer's end, which leaves the unit's program current.
TEST_F (AfterATransfer, NoPickInEitherListWhileATransferRuns)
{
    m_link.reset();   // the unit's replies by hand
    auto& ram = *m_lib->m_ListRAM;
    auto& rom = *m_lib->m_ListROM;
    dc().setCurProgNo (12);
    dc().m_iSelProgNo = 12;
    ram.selectRow (12);
    rom.deselectAllRows();
    ram.setBounds (0, 0, 300, 300);
    rom.setBounds (0, 0, 300, 300);
    m_lib->setEnabled (true);

    deliver ("F0 7E 05 06 02 7D 0F 01 08 00 03 00 01 00 F7");
    ASSERT_TRUE (rx().m_bRxAll);
    m_backend.clearLog();
    const auto editBefore = editBufHex();

    const juce::KeyPress down (juce::KeyPress::downKey);
    ram.m_lLastKeyTime = 0;
    rom.m_lLastKeyTime = 0;
    EXPECT_FALSE (ram.keyPressed (down));
    ram.cellClicked (13, 1, RowTools::clickOn (ram));
    rom.m_lLastKeyTime = 0;
    rom.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    rom.cellClicked (5, 1, RowTools::clickOn (rom));
    EXPECT_FALSE (ram.hitTest (50, 50));
    EXPECT_FALSE (rom.hitTest (50, 50));

    EXPECT_EQ ("", takeLog());
    EXPECT_EQ (editBefore, editBufHex());
    EXPECT_EQ (12, ram.getSelectedRow());
    EXPECT_EQ (-1, rom.getSelectedRow());
    EXPECT_EQ (0, dc().m_iActiveList);

    answerAutomaticReceiveAll (12);
    ASSERT_TRUE (pumpUntil ([this] { return endEventRan(); }));
    pumpFor (100);
    EXPECT_EQ (12, dc().m_iCurProgNo);
    EXPECT_EQ (12, dc().m_iSelProgNo);
    EXPECT_EQ (hexOf (kUnitCurrent), editBufHex());
    EXPECT_EQ (12, ram.getSelectedRow());
    EXPECT_EQ ("012 UNITCUR", strip());
    EXPECT_TRUE (lastSentIs (makerHex (0x40, hexOf (kUnitCurrent))));
    EXPECT_FALSE (anySent ([] (const juce::String& line) { return line.startsWith ("C5"); }));

    // Once it ended, a pick works again.
    EXPECT_TRUE (ram.hitTest (50, 50));
    ram.cellClicked (13, 1, RowTools::clickOn (ram));
    EXPECT_EQ (13, dc().m_iSelProgNo);
    EXPECT_TRUE (anySent ([] (const juce::String& line) { return line == "C5 0D"; }));
}

// While the quit's offer is up the unit answers an inquiry it was never sent
// (it was switched on again) and its Receive All starts. "Update:" Yes cannot
// start the transmit then, so the program stays open: that other transfer's
// end does not quit it, and a later quit asks again.
TEST_F (AfterATransfer, AQuitWaitsOnlyForTheTransmitItStarted)
{
    m_link.reset();
    dc().m_bProgChanged[10] = true;
    Prompt::setHandler ([this] (const Prompt::Request& r)
    {
        m_prompts.push_back (r);
        if (r.title == "Update:" && ! rx().m_bRxAll)
            deliver ("F0 7E 05 06 02 7D 0F 01 08 00 03 00 01 00 F7");
        return 0;
    });

    EXPECT_TRUE (m_actions->executeQuit());
    EXPECT_EQ (1u, takePrompts().size());
    EXPECT_FALSE (m_actions->m_bQuitAfterTx);
    EXPECT_FALSE (rx().m_bTxAll);

    answerAutomaticReceiveAll (30);
    ASSERT_TRUE (pumpUntil ([this] { return endEventRan(); }));
    pumpFor (100);
    EXPECT_EQ (0, m_app->m_iQuits);

    dc().m_bProgChanged[10] = true;
    Prompt::setHandler ([this] (const Prompt::Request& r)
    {
        m_prompts.push_back (r);
        return 1;   // No
    });
    EXPECT_FALSE (m_actions->executeQuit());
    const auto prompts = takePrompts();
    ASSERT_EQ (1u, prompts.size());
    EXPECT_EQ ("Update: | Transmit all modified programs before quitting? |   Yes  |   No   (question)", prompts[0]);
    EXPECT_EQ (1, m_app->m_iQuits);
}
