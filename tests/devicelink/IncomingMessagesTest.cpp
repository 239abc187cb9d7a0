// What each message from the unit does, one at a time, outside and inside
// the bulk transfers.

#include "DeviceLinkFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "FactoryPrograms.h"
#include "MidiReceiver.h"
#include "Pause.h"
#include "ZRLibComponent.h"

#include <cstring>

namespace
{
    // Two programs with different content, so a check of the edit buffer tells what SetUp() put
    // there from what a message brought.
    const auto kEdit = SimulatedUnit::makeProgram ("EDITING", 42);
    const auto kDump = SimulatedUnit::makeProgram ("DUMPED!", 5);

    // The program number travels as two bytes, hundreds and remainder: 150 becomes 01 32 and 205
    // becomes 02 05. There is no range check, so a test can also name a program without a user
    // row. The remainder stays below 100, so a message with 7F there has to be written by hand.
    juce::String dumpOf (int p, const SimulatedUnit::Program& program)
    {
        return juce::String::formatted ("F0 7D 30 08 01 0F 4C %02X %02X ", p / 100, p % 100)
               + DeviceLinkFixture::hexOf (program) + " F7";
    }
}

// Every test starts from a connected-looking state: model 8, which shows up as the 08 in the
// messages sent, channel 5, which shows up in B5 and C5, and a known edit buffer.
class Incoming : public DeviceLinkFixture
{
protected:
    void SetUp() override
    {
        DeviceLinkFixture::SetUp();
        dc().m_ucModel = 8;
        dc().m_iMidiCh = 5;
        setEditBuf (kEdit);
        // Each user row gets its own name and number, so a comparison with rowHex() also shows
        // which row was loaded.
        for (int r = 0; r < 200; ++r)
            setRow (r, SimulatedUnit::makeProgram ("ROW " + juce::String (r), 1000 + r));
    }

    // Ignored means three things: the same state() before and after, nothing sent and no
    // notification. What earlier steps of a test logged or notified must have been read off with
    // takeLog() and notified() first, or it is counted against this message.
    void expectIgnored (const juce::String& hex)
    {
        SCOPED_TRACE (hex);
        const auto before = state();
        deliver (hex);
        EXPECT_EQ (before, state());
        EXPECT_EQ ("", takeLog());
        EXPECT_FALSE (notified());
    }
};

TEST_F (Incoming, IdentityReplyOfTheUnitStartsReceiveAll)
{
    // SetUp() stored the very model and channel that the reply carries, so both are cleared to
    // prove that the reply sets them.
    dc().m_ucModel = 0;
    dc().m_iMidiCh = 0;
    int eventDuringModeChangePause = -1;
    // This handler samples the pending event in the middle of the pause, which shows that the
    // event was requested before the pause began. The -1 would remain if no pause came. As the
    // handler takes the place of the recording one, the log below has no pause line.
    Pause::setHandler ([&] (int) { eventDuringModeChangePause = m_actions->m_iTimerEventNo; });

    // Byte 05 becomes the channel and 08 the model. The minor version stands before the major one:
    // 03 00 01 00 is read as 1.3.
    deliver ("F0 7E 05 06 02 7D 0F 01 08 00 03 00 01 00 F7");

    EXPECT_EQ (8, dc().m_ucModel);
    EXPECT_EQ (5, dc().m_iMidiCh);
    EXPECT_EQ (1, dc().m_iVersionMajor);
    EXPECT_EQ (3, dc().m_iVersionMinor);
    EXPECT_TRUE (dc().m_bConnected);
    EXPECT_EQ (eTimerEventTxRxEnable, eventDuringModeChangePause);
    EXPECT_EQ (eTimerEventTxRxEnable, m_actions->m_iTimerEventNo);
    EXPECT_TRUE (rx().m_bRxAll);
    EXPECT_EQ (0, rx().m_iTransferIndex);
    EXPECT_EQ (lines ({ "F0 7D 30 08 01 0F 4E 00 00 00 F7", "F0 7D 30 08 01 0F 10 F7" }), takeLog());
    EXPECT_FALSE (notified());
    // The handler above refers to a local variable, so it must not stay installed once this test
    // body has ended.
    m_backend.recordPauses (false);
}

TEST_F (Incoming, IdentityReplyVariants)
{
    // Device number 10 hex is one past the highest channel index, 15, and ends up as channel 0.
    // The pause between the mode change and the dump request is recorded here, so their order is
    // checked too.
    deliver ("F0 7E 10 06 02 7D 0F 01 00 00 05 00 02 00 F7");   // a lumo, device number 16
    EXPECT_EQ (0, dc().m_ucModel);
    EXPECT_EQ (0, dc().m_iMidiCh);
    EXPECT_EQ (2, dc().m_iVersionMajor);
    EXPECT_EQ (5, dc().m_iVersionMinor);
    EXPECT_EQ (lines ({ "F0 7D 30 00 01 0F 4E 00 00 00 F7", "pause 200 ms", "F0 7D 30 00 01 0F 10 F7" }), takeLog());
}

TEST_F (Incoming, OtherUniversalMessagesAreIgnored)
{
    expectIgnored ("F0 7E 05 06 02 41 0F 01 08 00 03 00 01 00 F7");   // another maker's reply
    // This message and the next differ from the accepted reply in a single byte, 0E for 0F and 02
    // for 01. An accepted reply would give itself away by the requests it sends, since its model
    // and channel are the ones already stored.
    expectIgnored ("F0 7E 05 06 02 7D 0E 01 08 00 03 00 01 00 F7");
    expectIgnored ("F0 7E 05 06 02 7D 0F 02 08 00 03 00 01 00 F7");
    expectIgnored ("F0 7E 05 06 01 F7");                               // an inquiry, not a reply
    expectIgnored ("F0 7E 7F 09 01 F7");
    expectIgnored ("F0 7F 7F 04 01 00 7F F7");                         // universal real time
    expectIgnored ("F0 41 10 42 12 40 00 7F 00 41 F7");                // another maker's message
}

TEST_F (Incoming, ParameterChangesOfEveryRange)
{
    struct Case
    {
        const char* hex;        // index, value / 100, value % 100
        int index, value;
    };
    // The value is the second byte times 100 plus the third: 0A 02 58 is index 10 with 2 * 100 +
    // 88 = 288.
    const Case cases[] = {
        { "00 00 21", 0, 33 },  { "09 01 2C", 9, 144 }, { "0A 02 58", 10, 288 }, { "0B 00 3F", 11, 63 },
        { "0C 01 05", 12, 5 },  { "0D 01 19", 13, 25 }, { "0E 01 03", 14, 3 },   { "0F 01 13", 15, 19 },
        { "10 01 02", 16, 2 },  { "11 01 21", 17, 33 }, { "12 00 63", 18, 99 },  { "17 00 07", 23, 7 },
        { "19 00 0B", 25, 11 }, { "1A 00 0C", 26, 12 }, { "1D 01 07", 29, 107 }, { "1E 00 05", 30, 5 },
        { "7F 7F 7F", 127, 12827 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.hex);
        setEditBuf (kEdit);
        // A second data model works out the expected buffer. The setters can change more than the
        // byte at the index, so it starts from the same 32 bytes and the whole buffer is compared.
        DataCenter expected;
        std::memcpy (expected.getEditBuf(), kEdit.data(), 32);
        // Up to index 11 the low eight bits are stored, so 288 becomes 32. Effect types, 12 to 17,
        // and the values above them drop the hundreds: 105 becomes 5 and 107 becomes 7. Index 127
        // lies outside the 32 bytes and goes through the same setter on both sides.
        if (c.index <= 11)
            expected.getEditBuf()[c.index] = (unsigned char) (c.value & 0xFF);
        else if (c.index <= 17)
            expected.setFxType (c.index, c.value % 100);
        else
            expected.setFxValue (c.index, c.value % 100);

        deliver (juce::String ("F0 7D 30 08 01 0F 41 01 ") + c.hex + " F7");
        EXPECT_EQ (HexBytes::of (expected.getEditBuf(), 32), editBufHex());
        EXPECT_TRUE (notified());
        EXPECT_EQ ("", takeLog());
    }

    // The amp type through the data model's own rule: its on/off bit goes up too.
    setEditBuf (kEdit);
    // Byte 11 starts at zero, so the bit found in it afterwards comes from this message alone. The
    // value 01 19 is 125, stored as 25.
    dc().getEditBuf()[11] = 0;
    deliver ("F0 7D 30 08 01 0F 41 01 0D 01 19 F7");
    EXPECT_EQ (25, dc().getEditBuf()[13]);
    EXPECT_EQ (0x02, dc().getEditBuf()[11]);
}

TEST_F (Incoming, ParameterChangesIgnoredWhenNotMeantOrDuringTransfers)
{
    // The 00 after the function byte 41 is the only difference from the next message, which is
    // refused because of a transfer flag. Each flag is then tried alone.
    expectIgnored ("F0 7D 30 08 01 0F 41 00 0D 01 19 F7");
    rx().m_bRxAll = true;
    expectIgnored ("F0 7D 30 08 01 0F 41 01 0D 01 19 F7");
    rx().m_bRxAll = false;
    rx().m_bTxAll = true;
    expectIgnored ("F0 7D 30 08 01 0F 41 01 0D 01 19 F7");
}

TEST_F (Incoming, KnobsTurnedOnTheUnitReachTheEditBuffer)
{
    auto& unit = attachUnit ({ SimulatedUnit::kQuado, 5, 1, 3, 2 });
    unit.turnKnob (20, 45);
    unit.turnKnob (15, 19);
    unit.turnKnob (0, 33);
    // The wait is for the knob turned last. The messages are handled in the order they were sent,
    // so the two earlier changes must be in the buffer by then.
    ASSERT_TRUE (pumpUntil ([&] { return dc().getEditBuf()[0] == 33; }));
    EXPECT_EQ (45, dc().getEditBuf()[20]);
    EXPECT_EQ (19, dc().getEditBuf()[15]);
    ASSERT_TRUE (pumpUntil ([&] { return m_notifications.m_iCount > 0; }));
    EXPECT_EQ (&rx(), m_notifications.m_pLastSource);
}

TEST_F (Incoming, ModeData)
{
    // With 02 as its first data byte the answer settles the pending request but moves no program
    // and schedules nothing. With 00, as below, it also sets the program and requests the
    // end-of-transfer event.
    rx().m_bModeReqPending = true;
    dc().setCurProgNo (50);
    dc().m_iSelProgNo = 50;
    deliver ("F0 7D 30 08 01 0F 42 02 01 05 F7");
    EXPECT_FALSE (rx().m_bModeReqPending);
    EXPECT_EQ (50, dc().m_iCurProgNo);
    EXPECT_EQ (eTimerEventNone, m_actions->m_iTimerEventNo);

    // The answer is obeyed whether or not a request is pending. Both numbers go back to 50 each
    // time, so the 5 has to come from this round's message.
    for (bool pending : { true, false })
    {
        rx().m_bModeReqPending = pending;
        dc().setCurProgNo (50);
        dc().m_iSelProgNo = 50;
        deliver ("F0 7D 30 08 01 0F 42 00 04 05 F7");   // 405 is program 5
        EXPECT_FALSE (rx().m_bModeReqPending);
        EXPECT_EQ (5, dc().m_iCurProgNo);
        EXPECT_EQ (5, dc().m_iSelProgNo);
        EXPECT_EQ (eTimerEventBulkEnd, m_actions->m_iTimerEventNo);
        EXPECT_FALSE (notified());
        EXPECT_EQ ("", takeLog());
    }
}

TEST_F (Incoming, BankSelectAndProgramChangeNameAFactoryProgram)
{
    // Bank 7 is taken as 3. The messages come on channel 3 while channel 5 is stored, and they are
    // obeyed all the same.
    deliver ("B3 00 07");
    EXPECT_EQ (3, dc().m_iBankNo);
    deliver ("C3 69");   // 105 in bank 3
    // A bank spans 100 programs, so number 105 counts as 5 within bank 3: 300 + 5 = 305. Factory
    // programs start at 200, which makes 305 entry 105 of the table.
    EXPECT_EQ (305, dc().m_iCurProgNo);
    EXPECT_EQ (305, dc().m_iSelProgNo);
    EXPECT_EQ (HexBytes::of (m_ucROMProgDataN[105], 32), editBufHex());
    EXPECT_TRUE (notified());
    EXPECT_EQ (eTimerEventSelectRow, m_actions->m_iTimerEventNo);
    EXPECT_EQ ("", takeLog());

    // The event and the loaded program are undone by hand, so that a second load of 305 would show
    // as a changed edit buffer or a new request.
    m_actions->m_iTimerEventNo = eTimerEventNone;
    setEditBuf (kEdit);
    expectIgnored ("C9 69");   // the current program again: nothing at all
}

TEST_F (Incoming, BankSelectAndProgramChangeNameAUserProgram)
{
    auto& unit = attachUnit ({ SimulatedUnit::kQuado, 5, 1, 3, 0 });
    unit.selectProgram (123);
    ASSERT_TRUE (pumpUntil ([&] { return dc().m_iCurProgNo == 123; }));
    EXPECT_EQ (123, dc().m_iSelProgNo);
    EXPECT_EQ (rowHex (123), editBufHex());
    EXPECT_TRUE (notified());
    // The row is selected by a deferred event, later than the program number changes, so it needs
    // a wait of its own.
    ASSERT_TRUE (pumpUntil ([&] { return m_lib->m_ListRAM->getSelectedRow() == 123; }));
}

TEST_F (Incoming, ChannelMessagesIgnoredDuringTransfersAndOtherKinds)
{
    rx().m_bRxAll = true;
    expectIgnored ("B0 00 02");
    expectIgnored ("C0 05");
    rx().m_bRxAll = false;
    rx().m_bTxAll = true;
    expectIgnored ("B0 00 02");
    expectIgnored ("C0 05");
    rx().m_bTxAll = false;
    // A note, controllers 7 and 32, pitch bend and the timing clock leave no trace. Controller 32
    // is the low half of a MIDI bank select, but the bank is taken from controller 0.
    expectIgnored ("90 40 7F");
    expectIgnored ("B0 07 64");
    expectIgnored ("B0 20 01");
    expectIgnored ("E0 00 40");
    expectIgnored ("F8");
}

TEST_F (Incoming, WriteCompletedOutsideTransmitAllSelectsTheProgram)
{
    dc().m_iSelProgNo = 17;
    deliver ("F0 7D 30 08 01 0F 21 F7");
    EXPECT_EQ (17, dc().m_iCurProgNo);
    // The selected program goes back to the unit as bank select and program change on its own
    // channel: 17 is bank 0, number 11 hex.
    EXPECT_EQ (lines ({ "B5 00 00", "B5 20 00", "C5 11", "pause 5 ms" }), takeLog());
    EXPECT_TRUE (notified());
}

TEST_F (Incoming, CurrentProgramDumpOutsideReceiveAll)
{
    deliver ("F0 7D 30 08 01 0F 40 " + hexOf (kDump) + " F7");
    EXPECT_EQ (hexOf (kDump), editBufHex());
    EXPECT_EQ (hexOf (kDump), HexBytes::of (rx().m_ucRxBuf, 32));
    // Outside Receive All the dump is simply shown: no copy is saved and no event is requested,
    // unlike the same message during the transfer.
    EXPECT_FALSE (dc().m_bEditBufSaved);
    EXPECT_EQ (eTimerEventNone, m_actions->m_iTimerEventNo);
    EXPECT_TRUE (notified());
    EXPECT_EQ ("", takeLog());
}

TEST_F (Incoming, ProgramDumpOutsideReceiveAll)
{
    deliver (dumpOf (7, kDump));
    EXPECT_EQ (hexOf (kDump), rowHex (7));
    EXPECT_EQ (hexOf (kDump), editBufHex());
    EXPECT_EQ (7, dc().m_iCurProgNo);
    EXPECT_TRUE (notified());
    EXPECT_EQ ("", takeLog());

    // A number above 99 checks that the hundreds byte counts: 01 32 must reach row 150, not row
    // 50.
    deliver (dumpOf (150, kEdit));
    EXPECT_EQ (hexOf (kEdit), rowHex (150));
    EXPECT_EQ (150, dc().m_iCurProgNo);
}

TEST_F (Incoming, ProgramDumpOfNoUserProgramWritesNoRow)
{
    // User rows end at 199. Number 205 and the 12827 that 7F 7F stands for would be written past
    // the last row if they were not refused.
    expectIgnored (dumpOf (205, kDump));
    expectIgnored ("F0 7D 30 08 01 0F 4C 7F 7F " + hexOf (kDump) + " F7");
}

TEST_F (Incoming, ReceiveAllRequestsTheExpectedProgramAgain)
{
    rx().m_bRxAll = true;
    rx().m_iTransferIndex = 5;
    // A dump with another number than the expected one is still stored in its row, but the index
    // stays at 5 and program 5 is requested again, without a notification.
    deliver (dumpOf (7, kDump));
    EXPECT_EQ (hexOf (kDump), rowHex (7));
    EXPECT_EQ (hexOf (kDump), editBufHex());
    EXPECT_EQ (7, dc().m_iCurProgNo);
    EXPECT_EQ (5, rx().m_iTransferIndex);
    EXPECT_EQ (lines ({ "pause 1 ms", "F0 7D 30 08 01 0F 1C 00 05 F7" }), takeLog());
    EXPECT_FALSE (notified());

    deliver ("F0 7D 30 08 01 0F 23 F7");   // retry
    EXPECT_EQ (lines ({ "pause 1 ms", "F0 7D 30 08 01 0F 1C 00 05 F7" }), takeLog());
    EXPECT_FALSE (notified());

    deliver (dumpOf (250, kDump));         // no such user program
    EXPECT_EQ (lines ({ "pause 1 ms", "F0 7D 30 08 01 0F 1C 00 05 F7" }), takeLog());
    EXPECT_TRUE (rx().m_bRxAll);

    // Only the dump that matches the index moves the transfer on, here from 5 to 6, and notifies.
    deliver (dumpOf (5, kDump));
    EXPECT_EQ (6, rx().m_iTransferIndex);
    EXPECT_EQ (lines ({ "pause 1 ms", "F0 7D 30 08 01 0F 1C 00 06 F7" }), takeLog());
    EXPECT_TRUE (notified());
}

TEST_F (Incoming, RetryOutsideReceiveAllDoesNothing)
{
    expectIgnored ("F0 7D 30 08 01 0F 23 F7");
}

TEST_F (Incoming, CurrentProgramDumpDuringReceiveAllRestartsAtProgramZero)
{
    rx().m_bRxAll = true;
    rx().m_iTransferIndex = 57;
    // Neither 57 nor 123 is zero, so the 0 found below comes from the restart. The dumped program
    // is saved as well, which is what the end-of-transfer event later brings back.
    dc().setCurProgNo (123);
    deliver ("F0 7D 30 08 01 0F 40 " + hexOf (kDump) + " F7");
    EXPECT_EQ (hexOf (kDump), editBufHex());
    EXPECT_EQ (hexOf (kDump), HexBytes::of (dc().m_pSaveBuf, 32));
    EXPECT_TRUE (dc().m_bEditBufSaved);
    EXPECT_EQ (0, dc().m_iCurProgNo);
    EXPECT_EQ (eTimerEventTabDisable, m_actions->m_iTimerEventNo);
    EXPECT_EQ ("F0 7D 30 08 01 0F 1C 00 00 F7", takeLog());
    EXPECT_TRUE (notified());
}

TEST_F (Incoming, MatchingDumpOfProgram199EndsReceiveAll)
{
    rx().m_bRxAll = true;
    rx().m_bTxChangedOnly = true;
    rx().m_iTransferIndex = 199;
    dc().m_bProgChanged[10] = true;
    deliver (dumpOf (199, kDump));
    EXPECT_FALSE (dc().m_bProgChanged[10]);
    EXPECT_FALSE (rx().m_bRxAll);
    EXPECT_FALSE (rx().m_bTxAll);
    EXPECT_FALSE (rx().m_bTxChangedOnly);
    // The index ends at 200, one past the last user row. The change flags are cleared for all
    // rows, not just the one received: row 10 was marked and the dump was for row 199.
    EXPECT_EQ (200, rx().m_iTransferIndex);
    EXPECT_EQ (hexOf (kDump), rowHex (199));
    EXPECT_EQ (eTimerEventTabEnable, m_actions->m_iTimerEventNo);
    EXPECT_TRUE (rx().m_bModeReqPending);
    // The request becomes pending while this dump is still being handled. If the repeat after a
    // maker message looked at the flag as it stands at the end, the request would go out twice.
    EXPECT_EQ ("F0 7D 30 08 01 0F 12 F7", takeLog());   // once, not again for this message
    EXPECT_TRUE (notified());
}

TEST_F (Incoming, PendingModeRequestIsRepeatedAfterEveryOtherMakerMessage)
{
    const char* modeRequest = "F0 7D 30 08 01 0F 12 F7";
    rx().m_bModeReqPending = true;

    deliver ("F0 7D 30 08 01 0F 41 01 14 00 2A F7");
    EXPECT_EQ (42, dc().getEditBuf()[20]);
    EXPECT_EQ (modeRequest, takeLog());

    deliver ("F0 7D 30 08 01 0F 55 F7");   // no function of the unit's: no trace at all
    EXPECT_EQ ("", takeLog());

    dc().m_iSelProgNo = 3;
    deliver ("F0 7D 30 08 01 0F 21 F7");
    // The work of the message itself goes out first and the repeated request last.
    EXPECT_EQ (lines ({ "B5 00 00", "B5 20 00", "C5 03", "pause 5 ms", modeRequest }), takeLog());

    deliver ("B5 00 01");
    deliver ("C5 02");
    EXPECT_EQ ("", takeLog());
    deliver ("F0 7D 30 08 02 0F 21 F7");   // not the maker's format
    deliver ("F0 41 30 08 01 0F 21 F7");
    EXPECT_EQ ("", takeLog());
    EXPECT_TRUE (rx().m_bModeReqPending);

    // The answer clears the flag, so the knob message after it brings no further request.
    deliver ("F0 7D 30 08 01 0F 42 00 00 03 F7");
    EXPECT_EQ ("", takeLog());
    EXPECT_FALSE (rx().m_bModeReqPending);
    deliver ("F0 7D 30 08 01 0F 41 01 14 00 2B F7");
    EXPECT_EQ ("", takeLog());
}

// A thru, merger or loopback port brings back everything the system sends. Its
// own requests are no messages of the unit's: the pending mode request is not
// sent again for them, so nothing goes round and round.
TEST_F (Incoming, OwnRequestsBroughtBackByAnEchoingPortLeaveNoTrace)
{
    const std::vector<std::pair<const char*, std::function<void()>>> senders {
        { "mode request", [this] { rx().sendModeRequest(); } },
        { "device inquiry", [this] { rx().sendDevInqRequest(); } },
        { "mode change", [this] { rx().sendModeChange (eModeNo0); } },
        { "current-program dump request", [this] { rx().sendProgDumpRequest(); } },
        { "program dump request", [this] { rx().sendProgDumpRequest (5); } },
        { "write request", [this] { rx().sendCurProgWrite (5); } },
    };

    // Whatever is sent comes straight back as input, so a request repeated in answer to its own
    // echo would start an endless exchange.
    m_backend.onSent = [this] (int, const juce::MidiMessage& m) { m_backend.inject (0, m); };
    // The mode request is already pending before the first state() is taken. Otherwise sending it
    // in the loop would itself change the state, and there would be no pending request for the
    // echoes to set off.
    rx().sendModeRequest();
    for (auto& [what, send] : senders)
    {
        SCOPED_TRACE (what);
        takeLog();
        const auto before = state();
        send();
        const auto sent = takeLog();
        ASSERT_NE ("", sent);

        // Each round handles what came back in the round before.
        for (int round = 0; round < 10; ++round)
        {
            // The messages are handled by hand, one batch a round. Ten rounds give a repeating
            // exchange the time to show up in the log.
            ASSERT_TRUE (m_backend.waitUntilDelivered());
            rx().handlePendingMessages();
        }
        EXPECT_EQ ("", takeLog());
        EXPECT_EQ (before, state());
        EXPECT_FALSE (notified());
    }
    m_backend.onSent = nullptr;
    EXPECT_TRUE (rx().m_bModeReqPending);
}

// A pick of a library row leaves the bank of its program number (4-9), which
// the unit does not have: a program change from the unit alone is numbered
// with the bank of the program selected on the unit.
TEST_F (Incoming, ProgramChangeAfterALibraryRowWasPicked)
{
    for (int slot = 0; slot < 2; ++slot)
    {
        // The bytes stay below 100 and are shifted by one between the two slots, so their contents
        // differ.
        for (int i = 0; i < 200 * 32; ++i)
            dc().m_ucLibSlot[slot][i] = (unsigned char) ((slot + i) % 100);
        m_lib->m_ListROM->UpdateProgList();
        ++m_lib->m_ListROM->m_iFileCount;
    }

    struct Case
    {
        int selected;
        const char* bankSelect;   // from the unit before the program change, if any
        int number;
        int expected;
    };
    // The pick leaves bank 6, which used as it stands would turn number 5 into 605. Instead 17
    // gives bank 0 and so 5, and 250 gives bank 2 and so 207. A bank select overrides the selected
    // program: bank 1 gives 105 despite 17, and bank 0 gives 99 despite 350.
    const Case cases[] {
        { 17, nullptr, 5, 5 },
        { 250, nullptr, 7, 207 },
        { 17, "B5 00 01", 5, 105 },   // a bank select from the unit counts as ever
        { 350, "B5 00 00", 99, 99 },
    };

    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, m_lib->m_ListROM, m_lib->m_ListROM, now, {}, now, 1, false);
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        dc().m_iSelProgNo = c.selected;
        // Rows of this list start at program 200, so row 450 is program 650 in bank 6. The click
        // leaves the selected program alone, and the bank is later derived from it.
        m_lib->m_ListROM->cellClicked (450, 1, click);
        ASSERT_EQ (650, dc().m_iCurProgNo);
        ASSERT_EQ (6, dc().m_iBankNo);
        takeLog();
        // Whatever the click sent or requested is dropped, so the event and the log checked below
        // belong to the program change.
        m_actions->m_iTimerEventNo = eTimerEventNone;

        if (c.bankSelect != nullptr)
            deliver (c.bankSelect);
        // JUCE counts channels from 1, so channel 6 here is status byte C5, the stored channel 5.
        deliver (juce::MidiMessage::programChange (6, c.number));

        EXPECT_EQ (c.expected, dc().m_iCurProgNo);
        EXPECT_EQ (c.expected, dc().m_iSelProgNo);
        EXPECT_EQ (c.expected < 200 ? rowHex (c.expected) : HexBytes::of (m_ucROMProgDataN[c.expected - 200], 32),
                   editBufHex());
        EXPECT_EQ (eTimerEventSelectRow, m_actions->m_iTimerEventNo);
        EXPECT_TRUE (notified());
        EXPECT_EQ ("", takeLog());
    }
}
