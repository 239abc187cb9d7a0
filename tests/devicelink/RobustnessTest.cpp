// Messages the handler must survive: cut short, garbage, too early.

#include "DeviceLinkFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "DataCenter.h"
#include "Host.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

#include <random>

namespace
{
    struct FullMessage
    {
        const char* what;
        juce::String hex;
        int lastByteRead;   // the highest position the handler reads
    };

    // One complete message of each kind, in the form that a quado on channel 5 sends.
    std::vector<FullMessage> fullMessages()
    {
        const auto program = DeviceLinkFixture::hexOf (SimulatedUnit::makeProgram ("CUT SHORT", 3));
        // Positions count from 0. A current-program dump has 7 bytes ahead of its 32 program
        // bytes, so the last one is at 7 + 31 = 38; a program dump has two more for the program
        // number and ends at 40. The closing F7 is not counted.
        return {
            { "identity reply", "F0 7E 05 06 02 7D 0F 01 08 00 03 00 01 00 F7", 12 },
            { "write completed", "F0 7D 30 08 01 0F 21 F7", 6 },
            { "retry", "F0 7D 30 08 01 0F 23 F7", 6 },
            { "current-program dump", "F0 7D 30 08 01 0F 40 " + program + " F7", 38 },
            { "parameter change", "F0 7D 30 08 01 0F 41 01 0D 01 19 F7", 10 },
            { "mode data", "F0 7D 30 08 01 0F 42 00 01 05 F7", 9 },
            { "program dump", "F0 7D 30 08 01 0F 4C 00 05 " + program + " F7", 40 },
        };
    }
}

class Robustness : public DeviceLinkFixture
{
protected:
    void SetUp() override
    {
        DeviceLinkFixture::SetUp();
        // Model and channel agree with the messages used below, so they are not turned away for
        // belonging to another unit, and the recognisable edit buffer shows any unwanted write.
        dc().m_ucModel = 8;
        dc().m_iMidiCh = 5;
        dc().m_iSelProgNo = 12;
        setEditBuf (SimulatedUnit::makeProgram ("BEFORE", 1));
        rx().m_bModeReqPending = true;   // would be sent again after any maker message
    }
};

TEST_F (Robustness, MessagesCutShortChangeNothing)
{
    // The same message can have other effects during a transfer, so each cut is tried both while
    // idle and while program 5 is awaited.
    for (bool receiving : { false, true })
    {
        rx().m_bRxAll = receiving;
        rx().m_iTransferIndex = receiving ? 5 : 0;
        for (auto& full : fullMessages())
        {
            const auto bytes = HexBytes::bytes (full.hex);
            // Keeping n bytes leaves positions 0 to n - 1, so the last byte the handler needs is
            // missing in each case. For "retry" the longest cut is F0 7D 30 08 01 0F, without the
            // 23.
            for (int keep = 1; keep <= full.lastByteRead; ++keep)
                for (bool terminated : { false, true })
                {
                    std::vector<juce::uint8> cut (bytes.begin(), bytes.begin() + keep);
                    // With the terminator added, F7 lands where a needed byte belongs, for "retry"
                    // at position 6. It must not be taken for data.
                    if (terminated)
                        cut.push_back (0xF7);
                    SCOPED_TRACE (juce::String (full.what) + ": " + HexBytes::of (cut.data(), (int) cut.size()));
                    const auto before = state();
                    deliver (juce::MidiMessage (cut.data(), (int) cut.size()));
                    ASSERT_EQ (before, state());
                    // An empty log also shows that the pending mode request was not sent again, so
                    // the cut message was not accepted as a maker message.
                    ASSERT_EQ ("", takeLog());
                    ASSERT_FALSE (notified());
                }
        }
    }
}

TEST_F (Robustness, RandomBytesCrashNothing)
{
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random (20240601);
    std::uniform_int_distribution<int> byte (0, 255), length (1, 48), pick (0, 3);
    const juce::uint8 seconds[] = { 0x7D, 0x7E };

    for (int i = 0; i < 3000; ++i)
    {
        std::vector<juce::uint8> bytes { 0xF0 };
        // The length includes the leading F0: a length of 1 adds no random byte.
        const int n = length (random);
        for (int k = 1; k < n; ++k)
            bytes.push_back ((juce::uint8) byte (random));
        // Half of them look like the unit's messages, to get past the first checks.
        const int kind = pick (random);
        // Kinds 0 and 1 get 7D and 7E as their second byte; kinds 2 and 3 keep what chance gave
        // them.
        if (kind < 2 && bytes.size() > 1)
            bytes[1] = seconds[kind];
        if (kind == 0 && bytes.size() > 5)
        {
            // Positions 4 and 5 hold 01 0F in the unit's own messages, so these bytes take the
            // handler further, to a random command byte.
            bytes[4] = 0x01;
            bytes[5] = 0x0F;
        }
        // About one message in four is terminated; the others end without F7.
        if (pick (random) == 0)
            bytes.push_back (0xF7);

        // A message with any other second byte must leave the state alone. For the rest a change
        // is allowed, and the test only asks that the handler survives.
        const bool foreign = bytes.size() < 2 || (bytes[1] != 0x7D && bytes[1] != 0x7E);
        const auto before = state();
        rx().handleMessage (juce::MidiMessage (bytes.data(), (int) bytes.size()));
        if (foreign)
        {
            ASSERT_EQ (before, state()) << HexBytes::of (bytes.data(), (int) bytes.size());
        }
    }
}

TEST_F (Robustness, MessageWhileTheRootObjectIsNotYetThereIsIgnored)
{
    Host::destroyInstance();
    takeLog();
    int injected = 0;
    // This runs while createInstance is still opening the input, when getInstance returns null.
    m_backend.onInputStarted = [&] (int input)
    {
        ASSERT_EQ (nullptr, Host::getInstance());
        injected += m_backend.inject (input, HexBytes::message ("F0 7E 05 06 02 7D 0F 01 08 00 03 00 01 00 F7"));
        injected += m_backend.inject (input, HexBytes::message ("F0 7D 30 08 01 0F 41 01 14 00 2A F7"));
        // Waiting inside the callback makes sure that both messages arrive during construction and
        // not after it.
        EXPECT_TRUE (m_backend.waitUntilDelivered());
    };
    Host::createInstance();
    m_backend.onInputStarted = nullptr;
    // inject returns how many inputs took the message, so 2 proves that both were really delivered
    // and then ignored.
    ASSERT_EQ (2, injected);

    // Anything queued instead of ignored would take effect here, before the checks.
    rx().handlePendingMessages();
    pumpFor (20);
    EXPECT_EQ ("", takeLog());
    EXPECT_FALSE (dc().m_bConnected);
    EXPECT_EQ (0, dc().m_ucModel);
    EXPECT_FALSE (rx().m_bRxAll);
    // The parameter change would have set index 20 (hex 14) to 42 (hex 2A).
    EXPECT_NE (42, dc().getEditBuf()[20]);

    // Messages arriving afterwards are handled.
    deliver ("F0 7D 30 08 01 0F 41 01 14 00 2A F7");
    EXPECT_EQ (42, dc().getEditBuf()[20]);
}

TEST_F (Robustness, ReceiveAllBeforeThePanelsAreHandedOver)
{
    rx().m_pLibComponent = nullptr;
    rx().m_pActionManager = nullptr;
    // SetUp raises this flag, and it would send a mode request after each maker message and upset
    // the log and the wait below.
    rx().m_bModeReqPending = false;
    dc().m_ucModel = 0;
    const auto rowsBefore = rowHex (0) + rowHex (199);

    auto& unit = attachUnit ({ SimulatedUnit::kQuado, 5, 1, 3, 0 });
    rx().sendDevInqRequest();
    // The index alone is not enough: it reaches 200 when the mode request goes out, and the flag
    // falls only once the mode data is in.
    ASSERT_TRUE (pumpUntil ([&] { return rx().m_iTransferIndex == 200 && ! rx().m_bModeReqPending; }));
    pumpFor (20);

    EXPECT_FALSE (rx().m_bRxAll);
    EXPECT_EQ (rowsBefore, rowHex (0) + rowHex (199));   // no list to write to
    // Without an action manager no end event restores the saved buffer, so the program received
    // last, 199, is still in it.
    EXPECT_EQ (hexOf (unit.getUserProgram (199)), editBufHex());
    EXPECT_EQ (eTimerEventNone, m_actions->m_iTimerEventNo);
    const auto log = m_backend.getLog();
    // For the same reason the log ends with the mode request and no dump of the edit buffer
    // follows.
    EXPECT_EQ ("F0 7D 30 08 01 0F 12 F7", log[log.size() - 1].toStdString());

    // A program change from the unit: no list to load the user program from.
    setEditBuf (SimulatedUnit::makeProgram ("KEPT", 2));
    // Bank 0 and program 9 on channel 5 select program 9. The selection moves although the edit
    // buffer stays as it was.
    deliver ("B5 00 00");
    deliver ("C5 09");
    EXPECT_EQ (9, dc().m_iSelProgNo);
    EXPECT_EQ (hexOf (SimulatedUnit::makeProgram ("KEPT", 2)), editBufHex());

    // Nothing to read a program to send from.
    takeLog();
    rx().sendProgWrite (3);
    rx().sendProgDumpOut (3);
    rx().sendProgDumpOut (300);
    EXPECT_EQ ("", takeLog());
}
