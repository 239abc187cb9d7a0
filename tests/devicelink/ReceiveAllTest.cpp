// Receive All against the simulated unit: started by the unit's answer to the
// device inquiry, or by the command, and kept going when the unit misbehaves.

#include "DeviceLinkFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "Host.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

namespace
{
    // The program number travels as hundreds and remainder, which keeps both bytes below 0x80: 123
    // becomes 01 17. The fourth byte, 08, is the model, so these lines only fit a run against the
    // quado.
    juce::String request (int p)
    {
        return juce::String::formatted ("F0 7D 30 08 01 0F 1C %02X %02X F7", p / 100, p % 100);
    }

    // The requests for programs from..199, each after its pause.
    juce::StringArray requestsFrom (int from)
    {
        juce::StringArray lines;
        // The pause stands ahead of its request, so requestsFrom (1) yields 199 pairs, from "pause
        // 1 ms" and request 1 to request 199.
        for (int p = from; p < 200; ++p)
            lines.addArray ({ "pause 1 ms", request (p) });
        return lines;
    }
}

// Puts the unit on port 1 while port 0, a loopback, is the default. A test therefore has to open
// port 1 itself before the unit can hear it.
class ReceiveAll : public DeviceLinkFixture
{
protected:
    void SetUp() override
    {
        DeviceLinkFixture::SetUp();
        // The default ports are picked up when the Host is created, so it is destroyed and created
        // again after setPorts. The receiver is then a new one, and the panel pointers and the
        // listener have to be set on it again.
        Host::destroyInstance();
        m_backend.setPorts ({ "Loopback", "Unit In" }, { "Loopback", "Unit Out" }, 0, 0);
        Host::createInstance();
        rx().m_pLibComponent = m_lib.get();
        rx().m_pActionManager = m_actions.get();
        rx().addChangeListener (&m_notifications);
    }

    SimulatedUnit& quadoOnChannel5()
    {
        // The 5 is the MIDI channel and 1, 3 the version that the identity reply reports; the
        // quado answers as model 8. The last argument is the port.
        auto& unit = attachUnit ({ SimulatedUnit::kQuado, 5, 1, 3, 0 }, 1);
        // Mode 1 and program 42 differ from what the transfer sets or starts with, so a test can
        // see the unit being switched to mode 0 and the selection coming from its mode data.
        unit.setMode (1);
        unit.setSelectedProgram (42);
        return unit;
    }

    // What the MIDI Setup dialog's OK does.
    void pressOk()
    {
        // Both ports must be open before the inquiry goes out: the inquiry uses the current
        // output, and the answer arrives on the current input.
        rx().openMIDIInPort (1);
        rx().openMIDIOutPort (1);
        rx().sendDevInqRequest();
    }

    bool lastSentIs (const juce::String& prefix)
    {
        // An empty log counts as no match, so this can be polled before anything has been sent.
        const auto entries = m_backend.getEntries();
        return ! entries.empty() && juce::String (entries.back().toString()).startsWith (prefix);
    }

    // Until the end-of-transfer event has sent the edit buffer back.
    bool runToTheEnd (int timeoutMs = 20000)
    {
        // The dump with command byte 40 is the last message of a transfer. The prefix contains
        // model byte 08, so a test with a lumo has to wait for its own prefix.
        return pumpUntil ([this] { return lastSentIs ("F0 7D 30 08 01 0F 40"); }, timeoutMs);
    }

    // What the system sends from the OK of the MIDI Setup dialog to the end of the automatic Receive All.
    static std::string automaticLog (const SimulatedUnit::Program& unitEdit)
    {
        // The inquiry is answered with a change to mode 0, then the unit's current program is
        // requested so that it can be put back later. Request 0 follows without a pause of its
        // own; the 1 ms pauses begin with request 1.
        juce::StringArray expected { "F0 7E 7F 06 01 F7",
                                     "F0 7D 30 08 01 0F 4E 00 00 00 F7", "pause 200 ms",
                                     "F0 7D 30 08 01 0F 10 F7",
                                     request (0) };
        expected.addArray (requestsFrom (1));
        // The mode request follows the answer to program 199, and the saved edit buffer goes out
        // last.
        expected.addArray ({ "F0 7D 30 08 01 0F 12 F7",
                             "F0 7D 30 08 01 0F 40 " + hexOf (unitEdit) + " F7" });
        return lines (expected);
    }

    void expectRowsHoldTheUnitsPrograms()
    {
        // ASSERT_EQ inside a helper leaves only the helper: the first wrong row ends this loop,
        // but the calling test goes on with its next line.
        for (int p = 0; p < 200; ++p)
            ASSERT_EQ (hexOf (m_unit->getUserProgram (p)), rowHex (p)) << "row " << p;
    }
};

TEST_F (ReceiveAll, AutomaticAfterTheDeviceInquiry)
{
    auto& unit = quadoOnChannel5();
    // Copied before the run, because the transfer ends by sending an edit buffer to the unit.
    const auto unitEdit = unit.getEditBuffer();
    // Rows marked as changed, the last row among them, must lose their mark once the unit's
    // programs have replaced them.
    for (int p : { 3, 77, 199 })
        dc().m_bProgChanged[p] = true;

    pressOk();
    ASSERT_TRUE (runToTheEnd());
    pumpFor (50);   // nothing follows
    EXPECT_EQ (automaticLog (unitEdit), takeLog());

    EXPECT_EQ (8, dc().m_ucModel);
    EXPECT_EQ (5, dc().m_iMidiCh);
    EXPECT_EQ (1, dc().m_iVersionMajor);
    EXPECT_EQ (3, dc().m_iVersionMinor);
    EXPECT_TRUE (dc().m_bConnected);
    // The unit started in mode 1; the mode change at the start of the transfer switched it.
    EXPECT_EQ (0, unit.getMode());
    expectRowsHoldTheUnitsPrograms();
    for (int p : { 3, 77, 199 })
        EXPECT_FALSE (dc().m_bProgChanged[p]) << "program " << p;

    EXPECT_FALSE (rx().m_bRxAll);
    EXPECT_FALSE (rx().m_bModeReqPending);
    // One past the last program, 199: the transfer ran through.
    EXPECT_EQ (200, rx().m_iTransferIndex);
    EXPECT_EQ (42, dc().m_iCurProgNo);   // the unit's mode data
    EXPECT_EQ (42, dc().m_iSelProgNo);
    // Program 42 lies below 200 and so belongs to the user list; the other list must show no
    // selection.
    EXPECT_EQ (42, m_lib->m_ListRAM->getSelectedRow());
    EXPECT_EQ (-1, m_lib->m_ListROM->getSelectedRow());

    // The edit buffer saved from the unit's current program came back and went to the unit.
    EXPECT_EQ (hexOf (unitEdit), editBufHex());
    EXPECT_FALSE (dc().m_bEditBufSaved);
    // The unit has to finish with the last message before its edit buffer can be compared.
    ASSERT_TRUE (unit.waitUntilIdle());
    EXPECT_EQ (hexOf (unitEdit), hexOf (unit.getEditBuffer()));
    EXPECT_EQ (eTimerEventNone, m_actions->m_iTimerEventNo);
    EXPECT_TRUE (notified());
}

// Behind a thru or merger the input also brings back everything the system
// sends: the drive runs as without it, and the mode request goes out once.
TEST_F (ReceiveAll, ThroughAPortThatEchoesEverythingSent)
{
    auto& unit = quadoOnChannel5();
    const auto unitEdit = unit.getEditBuffer();
    // The handler already installed is kept and called from the new one, so the unit still gets
    // what is sent and the echo is only added to it.
    const auto toUnit = m_backend.onSent;
    m_backend.onSent = [this, toUnit] (int port, const juce::MidiMessage& m)
    {
        // The echo comes back ahead of the unit's answer.
        if (port == 1)
            m_backend.inject (1, m);
        toUnit (port, m);
    };

    pressOk();
    ASSERT_TRUE (runToTheEnd());
    ASSERT_TRUE (unit.waitUntilIdle());
    // Handling an echo may itself send something, which is echoed in turn. Ten rounds of
    // delivering and handling let such a chain show up as extra lines in the log.
    for (int round = 0; round < 10; ++round)
    {
        ASSERT_TRUE (m_backend.waitUntilDelivered());
        rx().handlePendingMessages();
    }
    // The end-of-transfer event must be over before the log is compared, or a late message would
    // be missed.
    ASSERT_TRUE (pumpUntil ([this] { return m_actions->m_iTimerEventNo == eTimerEventNone; }));

    EXPECT_EQ (automaticLog (unitEdit), takeLog());
    expectRowsHoldTheUnitsPrograms();
    EXPECT_FALSE (rx().m_bRxAll);
    EXPECT_FALSE (rx().m_bModeReqPending);
    EXPECT_EQ (hexOf (unitEdit), editBufHex());
    EXPECT_FALSE (dc().m_bEditBufSaved);
    EXPECT_EQ (42, m_lib->m_ListRAM->getSelectedRow());
}

TEST_F (ReceiveAll, EndEventComesAfterTheModeData)
{
    quadoOnChannel5();
    pressOk();
    ASSERT_TRUE (runToTheEnd());
    const auto entries = m_backend.getEntries();
    ASSERT_GE (entries.size(), 2u);
    // The edit buffer dump is the last entry, so the mode request has to be the one before it; the
    // size check above guards this index.
    const auto& modeRequest = entries[entries.size() - 2];
    ASSERT_EQ ("F0 7D 30 08 01 0F 12 F7", modeRequest.toString());
    // The gap is checked as well as the order, since the unit's mode data needs time to arrive in
    // between. There is no upper bound, so a slow machine does not fail the test.
    EXPECT_GE (entries.back().timeMs - modeRequest.timeMs, 190.0);
}

TEST_F (ReceiveAll, WithRealPausesAndLatency)
{
    m_backend.recordPauses (true);
    auto& unit = attachUnit ({ SimulatedUnit::kLumo, 0, 2, 0, 1 }, 1);
    unit.setSelectedProgram (250);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    pressOk();
    // The model byte of a lumo is 00, so the prefix in runToTheEnd would not match here.
    ASSERT_TRUE (pumpUntil ([&] { return lastSentIs ("F0 7D 30 00 01 0F 40"); }, 30000));
    // The least possible time is 599 ms: 200 ms after the mode change, 1 ms ahead of each of the
    // 199 requests from 1 on, and 200 ms between the mode request and the final dump.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 200.0 + 199.0 + 200.0);
    expectRowsHoldTheUnitsPrograms();
    EXPECT_EQ (0, dc().m_ucModel);
    // Program 250 is beyond the 200 user programs, so the user list must have no row selected.
    EXPECT_EQ (250, dc().m_iSelProgNo);
    EXPECT_EQ (-1, m_lib->m_ListRAM->getSelectedRow());
}

TEST_F (ReceiveAll, StartedByTheCommand)
{
    auto& unit = quadoOnChannel5();
    // No inquiry is sent in this test, so the model and channel that the identity reply would
    // bring are set by hand. The model goes into the header of each request.
    dc().m_ucModel = 8;
    dc().m_iMidiCh = 5;
    rx().openMIDIInPort (1);
    rx().openMIDIOutPort (1);
    const auto ownEdit = SimulatedUnit::makeProgram ("MINE", 3);
    setEditBuf (ownEdit);

    rx().sendModeChange (eModeNo0);
    // Received programs pass through the edit buffer, so it has to be saved before the first
    // request; it is put back when the transfer ends.
    dc().PushEditBuf();
    rx().m_iTransferIndex = 0;
    dc().setCurProgNo (0, 0);
    // The flag and the index must be set before the request goes out, so that the answer to
    // program 0 is taken as part of a transfer.
    rx().m_bRxAll = true;
    rx().sendProgDumpRequest (0);

    ASSERT_TRUE (runToTheEnd());
    // Unlike the automatic start, there is neither an inquiry nor a request for the unit's current
    // program: the buffer to restore is the editor's own, and that is what the last message
    // carries.
    juce::StringArray expected { "F0 7D 30 08 01 0F 4E 00 00 00 F7", "pause 200 ms", request (0) };
    expected.addArray (requestsFrom (1));
    expected.addArray ({ "F0 7D 30 08 01 0F 12 F7", "F0 7D 30 08 01 0F 40 " + hexOf (ownEdit) + " F7" });
    EXPECT_EQ (lines (expected), takeLog());
    expectRowsHoldTheUnitsPrograms();
    EXPECT_EQ (hexOf (ownEdit), editBufHex());
    EXPECT_EQ (42, dc().m_iSelProgNo);
    (void) unit;
}

// The unit misbehaves once, on the request for program 5: the system asks for
// program 5 again after 1 ms, then goes on with 6.
TEST_F (ReceiveAll, MisbehaviourOnAProgramIsAnsweredByAskingForItAgain)
{
    // Either the unit asks for a repeat, or it answers the request for 5 with a dump of program 7,
    // which must not end up in a row.
    const std::vector<std::pair<const char*, std::function<void (SimulatedUnit&)>>> cases {
        { "retry reply", [] (SimulatedUnit& u) { u.retryNext(); } },
        { "dump of another program", [] (SimulatedUnit& u) { u.answerWrongProgramNext (7); } },
    };

    for (auto& [name, misbehave] : cases)
    {
        SCOPED_TRACE (name);
        auto& unit = quadoOnChannel5();
        // The repeated request has the same bytes as the first one. Without this flag the unit
        // would misbehave on each repeat and the transfer would stay at program 5.
        bool armed = false;
        // A structured binding cannot be captured directly in C++17, hence the copy made in the
        // capture list.
        unit.onReceived = [&, misbehave = misbehave] (const juce::MidiMessage& m)
        {
            if (! armed && HexBytes::of (m) == request (5).toStdString())
            {
                armed = true;
                misbehave (unit);
            }
        };
        // Drops what the previous case logged, so that the search below finds the request of this
        // case.
        takeLog();
        pressOk();
        ASSERT_TRUE (runToTheEnd());

        const auto log = m_backend.getLog();
        const int first = log.indexOf (request (5));
        // indexOf gives -1 when the request is absent. Both that and a log that ends too early
        // must be ruled out before five lines are read through a pointer.
        ASSERT_TRUE (first >= 0 && first + 5 <= log.size());
        EXPECT_EQ (lines ({ request (5), "pause 1 ms", request (5), "pause 1 ms", request (6) }),
                   lines (juce::StringArray (log.begin() + first, 5)));
        expectRowsHoldTheUnitsPrograms();
        // The handler refers to variables of this round of the loop and must not outlive them.
        unit.onReceived = nullptr;
    }
}

TEST_F (ReceiveAll, LostReplyStallsUntilTheUnitAnswersAgain)
{
    auto& unit = quadoOnChannel5();
    unit.onReceived = [&] (const juce::MidiMessage& m)
    {
        // The reply to program 10 is held back, so the receiver has nothing to react to and stays
        // at index 10.
        if (HexBytes::of (m) == request (10).toStdString())
            unit.dropNextReply();
    };
    pressOk();
    ASSERT_TRUE (pumpUntil ([&] { return lastSentIs (request (10)); }));
    pumpFor (100);
    EXPECT_TRUE (lastSentIs (request (10)));   // no time-out
    EXPECT_TRUE (rx().m_bRxAll);
    EXPECT_EQ (10, rx().m_iTransferIndex);

    // The handler has to go first, or the reply to the repeated request for 10 would be dropped as
    // well.
    unit.onReceived = nullptr;
    // A retry message makes the receiver ask for the program at its transfer index again, so the
    // transfer resumes at 10 instead of starting over.
    m_backend.inject (1, HexBytes::message ("F0 7D 30 08 01 0F 23 F7"));
    ASSERT_TRUE (runToTheEnd());
    expectRowsHoldTheUnitsPrograms();
    EXPECT_FALSE (rx().m_bRxAll);
}

TEST_F (ReceiveAll, SilentUnitChangesNothing)
{
    auto& unit = quadoOnChannel5();
    unit.setSilent (true);
    // The snapshot is taken before the inquiry, to show that sending it changes no state when no
    // answer comes.
    const auto before = state();
    pressOk();
    pumpFor (100);
    EXPECT_EQ ("F0 7E 7F 06 01 F7", takeLog());
    EXPECT_EQ (before, state());
    EXPECT_FALSE (dc().m_bConnected);
}

TEST_F (ReceiveAll, UnitOnTheWrongPortIsNotHeard)
{
    // The unit sits on port 1 while port 0 is open, so the inquiry is logged but gets no answer.
    quadoOnChannel5();
    rx().sendDevInqRequest();   // still on the loopback ports
    pumpFor (50);
    EXPECT_EQ ("F0 7E 7F 06 01 F7", takeLog());
    EXPECT_FALSE (dc().m_bConnected);
}
