// Transmit All against the simulated unit, of every program and of the
// changed ones only, and the end-of-transfer event that follows it.

#include "DeviceLinkFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "DataCenter.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

namespace
{
    const auto kEdit = SimulatedUnit::makeProgram ("EDITING", 42);

    // The name carries p, so a program stored in the wrong row shows up when the bytes are
    // compared.
    SimulatedUnit::Program rowProgram (int p)
    {
        return SimulatedUnit::makeProgram ("TX " + juce::String (p), 500 + p);
    }

    // The program number travels as hundreds and remainder: 150 gives 01 32, because 50 is 32 in
    // hex.
    std::string write (int p)
    {
        return juce::String::formatted ("F0 7D 30 08 01 0F 4C %02X %02X ", p / 100, p % 100).toStdString()
               + DeviceLinkFixture::hexOf (rowProgram (p)) + " F7";
    }
}

// Every row holds a program of its own and the edit buffer yet another. A test starts the transfer
// by hand; after that each reply, from the attached unit or from deliver, moves it on one step.
class TransmitAll : public DeviceLinkFixture
{
protected:
    void SetUp() override
    {
        DeviceLinkFixture::SetUp();
        attachUnit ({ SimulatedUnit::kQuado, 5, 1, 3, 0 });
        dc().m_ucModel = 8;
        dc().m_iMidiCh = 5;
        dc().m_iSelProgNo = 17;
        for (int p = 0; p < 200; ++p)
            setRow (p, rowProgram (p));
        setEditBuf (kEdit);
    }

    // What the Transmit All command does.
    void start (bool changedOnly)
    {
        rx().sendModeChange (eModeNo0);
        // Saved before the first write, because the end-of-transfer event puts this copy back and
        // sends it to the unit.
        dc().PushEditBuf();
        rx().m_bTxAll = true;
        rx().m_bTxChangedOnly = changedOnly;
        int first = 0;
        // With 3 and 150 flagged this stops at 3. The bound keeps the index inside the 200 flags;
        // with no flag set, program 199 is still written.
        if (changedOnly)
            while (first < 199 && ! dc().m_bProgChanged[first])
                ++first;
        rx().m_iTransferIndex = first;
        rx().sendProgWrite (first);
        // Later flags are cleared as a reply sends their program; the first program is sent here,
        // so its flag is cleared here.
        dc().m_bProgChanged[first] = false;
    }

    bool runToTheEnd()
    {
        // The edit buffer message comes from the delayed end event, not from the last program
        // write, so seeing it last means that event has run too. The log may still be empty at
        // first, and back() needs an entry.
        return pumpUntil ([this]
        {
            const auto entries = m_backend.getEntries();
            return ! entries.empty() && juce::String (entries.back().toString()).startsWith ("F0 7D 30 08 01 0F 40");
        });
    }

    void expectNoChangedFlag()
    {
        // A failed ASSERT leaves only this helper, at the first flag still set; the calling test
        // goes on.
        for (int p = 0; p < 200; ++p)
            ASSERT_FALSE (dc().m_bProgChanged[p]) << "program " << p;
    }
};

TEST_F (TransmitAll, EveryProgramInOrder)
{
    // Flags on every third program show that a full transfer ignores them when choosing what to
    // send, yet leaves none set.
    for (int p = 0; p < 200; p += 3)
        dc().m_bProgChanged[p] = true;
    start (false);
    dc().getEditBuf()[0] = 1;   // touched meanwhile; the saved copy comes back

    ASSERT_TRUE (runToTheEnd());
    // Gives anything sent after the edit buffer time to reach the log, which is compared as a
    // whole.
    pumpFor (30);
    // The closing 11 is the selected program, 17, in hex.
    juce::StringArray expected { "F0 7D 30 08 01 0F 4E 00 00 11 F7", "pause 200 ms" };
    for (int p = 0; p < 200; ++p)
        expected.add (write (p));
    expected.add ("F0 7D 30 08 01 0F 40 " + hexOf (kEdit) + " F7");
    EXPECT_EQ (lines (expected), takeLog());

    for (int p = 0; p < 200; ++p)
        ASSERT_EQ (hexOf (rowProgram (p)), hexOf (m_unit->getUserProgram (p))) << "program " << p;
    expectNoChangedFlag();
    EXPECT_FALSE (rx().m_bTxAll);
    EXPECT_FALSE (rx().m_bRxAll);
    EXPECT_EQ (200, rx().m_iTransferIndex);
    EXPECT_EQ (hexOf (kEdit), editBufHex());
    EXPECT_FALSE (dc().m_bEditBufSaved);
    EXPECT_EQ (17, m_lib->m_ListRAM->getSelectedRow());
    EXPECT_EQ (eTimerEventNone, m_actions->m_iTimerEventNo);
    EXPECT_TRUE (notified());
}

TEST_F (TransmitAll, ChangedProgramsOnly)
{
    // Program 4 lies between the two flagged ones, so it would change if the transfer stepped
    // through the gap.
    const auto untouched = m_unit->getUserProgram (4);
    dc().m_bProgChanged[3] = true;
    dc().m_bProgChanged[150] = true;
    start (true);
    ASSERT_TRUE (runToTheEnd());

    EXPECT_EQ (lines ({ "F0 7D 30 08 01 0F 4E 00 00 11 F7", "pause 200 ms", write (3), write (150),
                        "F0 7D 30 08 01 0F 40 " + hexOf (kEdit) + " F7" }),
               takeLog());
    EXPECT_EQ (hexOf (rowProgram (3)), hexOf (m_unit->getUserProgram (3)));
    EXPECT_EQ (hexOf (rowProgram (150)), hexOf (m_unit->getUserProgram (150)));
    EXPECT_EQ (hexOf (untouched), hexOf (m_unit->getUserProgram (4)));
    expectNoChangedFlag();
    EXPECT_FALSE (rx().m_bTxAll);
    EXPECT_FALSE (rx().m_bTxChangedOnly);
}

TEST_F (TransmitAll, EachReplyTakesOneStep)
{
    // Without the link nothing answers the writes, so the test decides when each step happens.
    m_link.reset();   // replies by hand
    dc().m_bProgChanged[150] = true;
    dc().m_bProgChanged[199] = true;
    start (true);
    takeLog();

    // The index jumps from 150 straight to 199, the next flagged program.
    deliver ("F0 7D 30 08 01 0F 21 F7");
    EXPECT_EQ (199, rx().m_iTransferIndex);
    EXPECT_EQ (write (199), takeLog());
    EXPECT_TRUE (notified());
    EXPECT_FALSE (dc().m_bProgChanged[199]);

    // Nothing flagged is left: the index goes one past the last program, and the edit buffer is
    // not sent yet, only the end event is pending.
    deliver ("F0 7D 30 08 01 0F 21 F7");
    EXPECT_EQ (200, rx().m_iTransferIndex);
    EXPECT_FALSE (rx().m_bTxAll);
    EXPECT_EQ ("", takeLog());
    EXPECT_EQ (eTimerEventBulkEnd, m_actions->m_iTimerEventNo);
    EXPECT_TRUE (notified());

    // A retry reply has no meaning here, nor parameter changes from the unit during the transfer.
    rx().m_bTxAll = true;
    rx().m_iTransferIndex = 10;
    deliver ("F0 7D 30 08 01 0F 23 F7");
    deliver ("F0 7D 30 08 01 0F 41 01 14 00 2A F7");
    EXPECT_EQ ("", takeLog());
    EXPECT_EQ (10, rx().m_iTransferIndex);
    // The message carries index 14 hex, which is 20, and value 2A, which is 42; had it been
    // applied, byte 20 would now be 42.
    EXPECT_NE (42, dc().getEditBuf()[20]);
}

TEST_F (TransmitAll, EndEventRuns200MsAfterTheLastReply)
{
    dc().m_bProgChanged[199] = true;
    start (true);
    ASSERT_TRUE (runToTheEnd());
    const auto entries = m_backend.getEntries();
    // One flagged program keeps the log to four entries: mode change, pause, write, edit buffer.
    ASSERT_EQ (4u, entries.size());
    // Measured from the write, which precedes its reply, so the gap can only exceed the event's
    // delay; 10 ms are left for timer tolerance.
    EXPECT_GE (entries[3].timeMs - entries[2].timeMs, 190.0);
}

TEST_F (TransmitAll, WriteCurrentProgramEndToEnd)
{
    const auto unitEdit = m_unit->getEditBuffer();
    dc().m_iSelProgNo = 17;
    rx().sendCurProgWrite (17);
    // Eight is the length of the full expected log, pauses included.
    ASSERT_TRUE (pumpUntil ([this] { return dc().m_iCurProgNo == 17 && m_backend.getEntries().size() >= 8; }));
    pumpFor (20);
    EXPECT_EQ (lines ({ "F0 7D 30 08 01 0F 11 00 11 F7", "pause 150 ms", "F0 7D 30 08 01 0F 4E 00 00 11 F7",
                        "pause 200 ms", "B5 00 00", "B5 20 00", "C5 11", "pause 5 ms" }),
               takeLog());
    ASSERT_TRUE (m_unit->waitUntilIdle());
    // The write request carries only a program number, so what lands in row 17 is the unit's own
    // edit buffer, not the one held here.
    EXPECT_EQ (hexOf (unitEdit), hexOf (m_unit->getUserProgram (17)));
    EXPECT_EQ (17, m_unit->getSelectedProgram());
    EXPECT_TRUE (notified());
}

// The unit selects a program right after the reply that ends the transfer:
// the end of the transfer still gives the controls back and shows the row of
// the new program, but the unit's choice stands: the saved edit buffer is
// neither put back nor sent over the unit's new program.
TEST_F (TransmitAll, ProgramChangeRightAfterTheLastReplyStandsOverTheRestore)
{
    m_link.reset();   // replies by hand
    dc().m_bProgChanged[199] = true;
    start (true);
    // Disabled first, so that finding the buttons enabled later proves the end event ran.
    m_lib->setTxRxEnable (false);
    takeLog();

    // Both handled before the loop runs again, so well within the end event's 200 ms.
    deliver ("F0 7D 30 08 01 0F 21 F7");
    deliver ("B5 00 00");
    deliver ("C5 07");
    EXPECT_EQ (7, dc().m_iSelProgNo);

    // The event sends nothing in this case, so its end is read from the pending event number
    // instead of the log.
    ASSERT_TRUE (pumpUntil ([this] { return m_actions->m_iTimerEventNo == eTimerEventNone; }));
    EXPECT_FALSE (dc().m_bEditBufSaved);
    EXPECT_EQ (rowHex (7), editBufHex());
    EXPECT_EQ (7, dc().m_iCurProgNo);
    EXPECT_EQ ("", takeLog());
    EXPECT_TRUE (m_lib->m_ButtonRx->isEnabled());
    EXPECT_TRUE (m_lib->m_ButtonTx->isEnabled());
    EXPECT_EQ (7, m_lib->m_ListRAM->getSelectedRow());
}
