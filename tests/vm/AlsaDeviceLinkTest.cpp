// The device link over the real ALSA sequencer: the system's root object with
// the framework's MIDI backend, and a simulated unit serving a sequencer port
// of its own. The cases run in order on one connection, as a session would.
#include "ActionManager.h"
#include "AlsaUnitLink.h"
#include "AlsaUnitPort.h"
#include "CProgNameTable.h"
#include "DataCenter.h"
#include "DispatchLoop.h"
#include "HexBytes.h"
#include "Host.h"
#include "JuceMidiPortBackend.h"
#include "MidiPortPreselection.h"
#include "MidiReceiver.h"
#include "TappedMidiPortBackend.h"
#include "VmTestOptions.h"
#include "ZRLibComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace
{
    // Given to the unit in its configuration and expected back in m_iMidiCh once the system has
    // connected.
    constexpr int kUnitChannel = 5;

    juce::String hexByte (int b)
    {
        return juce::String::toHexString (b).paddedLeft ('0', 2).toUpperCase();
    }

    // Two bytes, the hundreds and the remainder: 3 gives "00 03", 150 gives "01 32" and 199 gives
    // "01 63".
    juce::String progNo (int p)
    {
        return hexByte (p / 100) + " " + hexByte (p % 100);
    }

    juce::String hexOf (const SimulatedUnit::Program& program)
    {
        return juce::String (HexBytes::of (program.data(), (int) program.size()));
    }

    // Spells a list row the way hexOf spells a program, so that the two can be compared as text.
    juce::String rowHex (CProgNameTable& list, int row)
    {
        juce::uint8 bytes[32];
        for (int j = 0; j < 32; ++j)
            bytes[j] = (juce::uint8) list.getProgParam (row, j);
        return juce::String (HexBytes::of (bytes, 32));
    }

    juce::String editBufferHex (DataCenter& dc)
    {
        return juce::String (HexBytes::of (dc.getEditBuf(), 32));
    }

    double millisecondsSince (std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }

    bool isLumo() { return VmTestOptions::model == "lumo"; }

    // The version differs by model, 1.3 for the lumo and 2.1 otherwise, and the connection case
    // compares it with what the system read from the unit.
    SimulatedUnit::Config unitConfig()
    {
        SimulatedUnit::Config c;
        c.model = isLumo() ? SimulatedUnit::kLumo : SimulatedUnit::kQuado;
        c.channel = kUnitChannel;
        c.versionMajor = isLumo() ? 1 : 2;
        c.versionMinor = isLumo() ? 3 : 1;
        return c;
    }

    // Everything the cases share: the unit on its port, a port whose name only
    // looks like the unit's, and the system as the main component wires it.
    struct Session
    {
        Session()
            : unit (unitConfig()),
              link (unit, "ZR " + VmTestOptions::model, VmTestOptions::unitPortName),
              lookalike ("Lookalike", VmTestOptions::unitPortName.toLowerCase(), [] (const juce::MidiMessage&) {}),
              tap (MidiPortBackend::get())
        {
            // Each slot gets a name of its own, "PROG 007" for slot 7, so a program that lands in
            // the wrong row shows up in the comparison.
            for (int p = 0; p < SimulatedUnit::kNumUserProgs; ++p)
                unit.setUserProgram (p, SimulatedUnit::makeProgram (juce::String::formatted ("PROG %03d", p), p + 1));
            // The edit buffer has a name that no slot has, and the selection is not 0, so values
            // taken from the unit can be told from defaults.
            unit.setEditBuffer (SimulatedUnit::makeProgram ("ON THE UNIT", 4711));
            unit.setSelectedProgram (123);

            // Asked before the tap is installed, so that the backend underneath it is the one
            // checked.
            overFramework = dynamic_cast<JuceMidiPortBackend*> (&MidiPortBackend::get()) != nullptr;
            // Installed before the host is created and removed after it is destroyed, so the
            // backend does not change during the host's life. The tap itself was built on the
            // previous backend in the initialiser list, which must happen before this call.
            MidiPortBackend::install (&tap);
            host = Host::createInstance();
            lib = std::make_unique<ZRLibComponent>();
            actions = std::make_unique<ActionManager>();
            host->m_pMidiReceiver->m_pLibComponent = lib.get();
            host->m_pMidiReceiver->m_pActionManager = actions.get();
        }

        // The host goes first, because its receiver holds plain pointers to the two components.
        // The tap is uninstalled last, just before it is destroyed as a member.
        ~Session()
        {
            Host::destroyInstance();
            actions.reset();
            lib.reset();
            MidiPortBackend::install (nullptr);
        }

        MidiReceiver& receiver() { return *host->m_pMidiReceiver; }
        DataCenter& dc() { return *host->m_pDataCenter; }
        CProgNameTable& deviceList() { return *lib->m_ListRAM; }
        juce::String model() const { return hexByte (isLumo() ? 0x00 : 0x08); }
        // Puts the common header before the rest of a message, which must bring its own F7: with
        // model byte 08, "10 F7" becomes "F0 7D 30 08 01 0F 10 F7". Without the F7 the result
        // serves as a prefix to search for.
        juce::String maker (const juce::String& rest) const { return "F0 7D 30 " + model() + " 01 0F " + rest; }

        SimulatedUnit unit;
        AlsaUnitLink link;
        AlsaUnitPort lookalike;
        TappedMidiPortBackend tap;
        Host* host = nullptr;
        std::unique_ptr<ZRLibComponent> lib;
        std::unique_ptr<ActionManager> actions;
        bool overFramework = false;
        // Both positions stay -1 until the first case has found the unit's port; the reopening
        // case needs the input's position too.
        int unitInput = -1;
        int unitOutput = -1;
    };

    // Both directions of the port carried the same messages, byte for byte.
    std::string lines (const juce::StringArray& messages)
    {
        return messages.joinIntoString ("\n").toStdString();
    }

    // Compares whole logs, order included. Call it once the traffic has settled, as a message
    // still on its way is in one log but not yet in the other.
    void expectSameTraffic (Session& s)
    {
        EXPECT_EQ (lines (s.tap.log.getSent()), lines (s.link.log.getReceived()))
            << "what the system sent and what reached the unit differ";
        EXPECT_EQ (lines (s.link.log.getSent()), lines (s.tap.log.getReceived()))
            << "what the unit sent and what reached the system differ";
    }

    // A differing count prints all the messages and returns before any index can run past the end.
    // The assertion leaves only this function, so the calling case goes on.
    void expectMessages (const juce::StringArray& expected, const juce::StringArray& actual)
    {
        ASSERT_EQ (expected.size(), actual.size()) << actual.joinIntoString ("\n");
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ (expected[i], actual[i]) << "message " << i;
    }
}

class AlsaDeviceLink : public ::testing::Test
{
protected:
    // Built once for the suite, not for each case, so the connection, the open ports and the edit
    // buffer carry over. A case run alone lacks what the earlier ones set up.
    static void SetUpTestSuite() { session = std::make_unique<Session>(); }
    static void TearDownTestSuite() { session.reset(); }

    static std::unique_ptr<Session> session;
};

std::unique_ptr<Session> AlsaDeviceLink::session;

TEST_F (AlsaDeviceLink, ListsTheUnitsPortPreselectsItAndOpensItByPosition)
{
    auto& s = *session;
    ASSERT_TRUE (s.link.isOpen()) << "the unit could not open its sequencer port";
    ASSERT_TRUE (s.overFramework) << "the ports must be the framework's";

    const auto ins = s.tap.getInputNames();
    const auto outs = s.tap.getOutputNames();
    std::printf ("Inputs:  %s\nOutputs: %s\n", ins.joinIntoString (" | ").toRawUTF8(), outs.joinIntoString (" | ").toRawUTF8());

    for (const auto* names : { &ins, &outs })
    {
        // Midi Through belongs to ALSA's sequencer and VirMIDI to the snd-virmidi module, so the
        // machine running this case needs both.
        EXPECT_TRUE (names->contains ("Midi Through Port-0"));
        EXPECT_TRUE (names->joinIntoString ("|").contains ("VirMIDI"));
        EXPECT_TRUE (names->contains (VmTestOptions::unitPortName.toLowerCase())) << "the look-alike port is missing";
    }

    s.unitInput = MidiPortPreselection::findPreselectedPort (ins);
    s.unitOutput = MidiPortPreselection::findPreselectedPort (outs);
    ASSERT_GE (s.unitInput, 0);
    ASSERT_GE (s.unitOutput, 0);
    // The look-alike has the same name in lower case, so only an exact comparison shows that the
    // right port was picked.
    EXPECT_EQ (VmTestOptions::unitPortName, ins[s.unitInput]);
    EXPECT_EQ (VmTestOptions::unitPortName, outs[s.unitOutput]);

    s.receiver().openMIDIInPort (s.unitInput);
    s.receiver().openMIDIOutPort (s.unitOutput);
    ASSERT_NE (nullptr, s.receiver().m_pMidiIn);
    ASSERT_NE (nullptr, s.receiver().m_pMidiOut);
    EXPECT_EQ (VmTestOptions::unitPortName, s.receiver().m_pMidiIn->getName());
    EXPECT_EQ (VmTestOptions::unitPortName, s.receiver().m_pMidiOut->getName());
}

TEST_F (AlsaDeviceLink, DeviceInquiryConnectsAndReceivesAllProgramsByteForByte)
{
    auto& s = *session;
    const auto started = std::chrono::steady_clock::now();
    s.receiver().sendDevInqRequest();

    // Negative means that the programs are not all in yet; the predicate below sets it once, at
    // its first look after the transfer index has reached 200.
    double receiveAllMs = -1;
    const auto curProgDump = s.maker ("40");
    int lastCount = 0;
    // Ten seconds without a new message at the unit end the wait early instead of using up the 120
    // seconds. If the programs were not all in by then, receiveAllMs is still negative and the
    // case fails at the assertion; a stall after that point shows in the message comparison.
    auto lastProgress = std::chrono::steady_clock::now();
    const bool finished = DispatchLoop::runUntil ([&] {
        if (receiveAllMs < 0 && s.dc().m_bConnected && ! s.receiver().m_bRxAll && s.receiver().m_iTransferIndex == 200)
            receiveAllMs = millisecondsSince (started);
        const auto got = s.link.log.getReceived();
        if (got.size() != lastCount)
        {
            lastCount = got.size();
            lastProgress = std::chrono::steady_clock::now();
        }
        else if (millisecondsSince (lastProgress) > 10000)
        {
            return true;   // stalled
        }
        // The whole exchange is 205 messages: three to begin with, 200 for the programs, the
        // closing 12 and the dump. The size and the prefix together keep an earlier message from
        // passing for the end; the exact count is checked further down.
        return receiveAllMs >= 0 && got.size() > 203 && got[got.size() - 1].startsWith (curProgDump);
    }, 120000) && receiveAllMs >= 0;
    const double totalMs = millisecondsSince (started);
    DispatchLoop::runFor (300);   // anything sent after the end would show below

    const auto got = s.link.log.getReceived();
    ASSERT_TRUE (finished) << "Receive All did not finish; the unit got " << got.size() << " messages, the last: "
                           << got[got.size() - 1] << "\nThe system sent:\n" << s.tap.log.getSent().joinIntoString ("\n")
                           << "\nThe unit sent:\n" << s.link.log.getSent().joinIntoString ("\n")
                           << "\nThe system received:\n" << s.tap.log.getReceived().joinIntoString ("\n");
    std::printf ("FIGURE Receive All over ALSA: %.0f ms from the device inquiry to program 199 "
                 "(200 ms of it the pause after the mode change), %.0f ms to the end event's dump\n",
                 receiveAllMs, totalMs);

    // What the unit was sent, in order.
    juce::StringArray expected { "F0 7E 7F 06 01 F7", s.maker ("4E 00 00 00 F7"), s.maker ("10 F7") };
    // One message per program in rising order, from 1C 00 00 for program 0 to 1C 01 63 for program
    // 199.
    for (int p = 0; p < 200; ++p)
        expected.add (s.maker ("1C " + progNo (p) + " F7"));
    expected.add (s.maker ("12 F7"));
    // The unit's own dump serves as the expected value: the system has to send back, byte for
    // byte, the current program it was given.
    const auto unitSent = s.link.log.getSent();
    const auto unitCurrent = std::find_if (unitSent.begin(), unitSent.end(),
                                           [&] (const juce::String& m) { return m.startsWith (curProgDump); });
    ASSERT_NE (unitCurrent, unitSent.end()) << "the unit sent no current program";
    expected.add (*unitCurrent);   // the end event restores and sends the program the unit had
    expectMessages (expected, got);
    expectSameTraffic (s);

    // What the system made of the unit's answers.
    auto& dc = s.dc();
    EXPECT_TRUE (dc.m_bConnected);
    EXPECT_EQ (isLumo() ? 0x00 : 0x08, (int) dc.m_ucModel);
    EXPECT_EQ (kUnitChannel, dc.m_iMidiCh);
    EXPECT_EQ (unitConfig().versionMajor, dc.m_iVersionMajor);
    EXPECT_EQ (unitConfig().versionMinor, dc.m_iVersionMinor);
    // Differing rows are collected and reported once, so that a shifted list does not produce 200
    // separate failures.
    juce::StringArray wrongRows;
    for (int p = 0; p < 200; ++p)
        if (rowHex (s.deviceList(), p) != hexOf (s.unit.getUserProgram (p)))
            wrongRows.add ("row " + juce::String (p) + ": " + rowHex (s.deviceList(), p) + ", the unit has "
                           + hexOf (s.unit.getUserProgram (p)));
    EXPECT_TRUE (wrongRows.isEmpty()) << wrongRows.size() << " rows differ from the unit's programs, the first: " << wrongRows[0];
    EXPECT_EQ (s.unit.getSelectedProgram(), dc.m_iSelProgNo);
    EXPECT_EQ (s.unit.getSelectedProgram(), dc.m_iCurProgNo);
    // The header and the 40 are seven bytes, at three characters each 21, which is where the
    // program starts. Its 32 bytes take 32 * 3 - 1 = 95 characters, as no space follows the last
    // one.
    EXPECT_EQ (unitCurrent->substring (21, 21 + 32 * 3 - 1), editBufferHex (dc));
}

TEST_F (AlsaDeviceLink, ParameterChangesFromTheUnitReachTheEditBuffer)
{
    auto& s = *session;
    // Cleared so that the count and the comparison below cover this case's traffic only.
    s.tap.log.clear();
    s.link.log.clear();

    s.unit.turnKnob (0, 33);    // the first name character
    s.unit.turnKnob (13, 25);   // the amp type
    s.unit.turnKnob (10, 3);    // the category

    auto& dc = s.dc();
    EXPECT_TRUE (DispatchLoop::runUntil ([&] {
        return dc.getEditBuf()[0] == 33 && dc.getFxType (13) == 25 && dc.getEditBuf()[10] == 3;
    }, 5000)) << "edit buffer " << editBufferHex (dc);
    // Gives late or surplus messages time to arrive before they are counted.
    DispatchLoop::runFor (100);

    // One message for each of the three turns; a higher count would mean that the unit had sent
    // something else as well.
    EXPECT_EQ (3, s.link.log.getSent().size());
    expectSameTraffic (s);
}

TEST_F (AlsaDeviceLink, TransmitAllOfTheChangedProgramsReachesTheUnit)
{
    auto& s = *session;
    auto& dc = s.dc();
    auto& receiver = s.receiver();
    // Two programs far apart are changed, so the transfer has to skip everything from 4 to 149.
    // Program 4, right behind the first, is compared afterwards to show that it was left alone.
    const auto fresh3 = SimulatedUnit::makeProgram ("NEW 3", 303);
    const auto fresh150 = SimulatedUnit::makeProgram ("NEW 150", 150150);
    for (int j = 0; j < 32; ++j)
    {
        s.deviceList().setProgParam (3, j, fresh3[(size_t) j]);
        s.deviceList().setProgParam (150, j, fresh150[(size_t) j]);
    }
    dc.m_bProgChanged[3] = true;
    dc.m_bProgChanged[150] = true;
    const auto unchanged4 = s.unit.getUserProgram (4);
    // Taken before the transfer starts, because the dump that ends it must carry this same edit
    // buffer.
    const auto editBuffer = editBufferHex (dc);
    const int selected = dc.m_iSelProgNo;
    s.tap.log.clear();
    s.link.log.clear();

    // Transmit All of the changed programs, started as the command starts it.
    receiver.sendModeChange (eModeNo0);
    dc.PushEditBuf();
    receiver.m_bTxAll = true;
    receiver.m_bTxChangedOnly = true;
    // The case itself sends only program 3. It then waits for the receiver to send program 150 and
    // the edit buffer, and to clear m_bTxAll.
    receiver.m_iTransferIndex = 3;
    receiver.sendProgWrite (3);
    dc.m_bProgChanged[3] = false;

    const auto curProgDump = s.maker ("40");
    ASSERT_TRUE (DispatchLoop::runUntil ([&] {
        const auto got = s.link.log.getReceived();
        return ! receiver.m_bTxAll && got.size() >= 4 && got[got.size() - 1].startsWith (curProgDump);
    }, 20000)) << s.link.log.getReceived().joinIntoString ("\n");
    DispatchLoop::runFor (300);

    // Exactly four messages: the mode change with the selected program, the two writes and the
    // dump. With program 123 selected the first ends in 01 17 F7, and program 150 is addressed as
    // 01 32.
    expectMessages ({ s.maker ("4E 00 " + progNo (selected) + " F7"),
                      s.maker ("4C 00 03 " + hexOf (fresh3) + " F7"),
                      s.maker ("4C 01 32 " + hexOf (fresh150) + " F7"),
                      curProgDump + " " + editBuffer + " F7" },
                    s.link.log.getReceived());
    expectSameTraffic (s);
    EXPECT_EQ (hexOf (fresh3), hexOf (s.unit.getUserProgram (3)));
    EXPECT_EQ (hexOf (fresh150), hexOf (s.unit.getUserProgram (150)));
    EXPECT_EQ (hexOf (unchanged4), hexOf (s.unit.getUserProgram (4)));
    EXPECT_FALSE (dc.m_bProgChanged[3]);
    EXPECT_FALSE (dc.m_bProgChanged[150]);
}

TEST_F (AlsaDeviceLink, ReopeningTheInputWhileTheUnitKeepsSendingNeitherHangsNorCrashes)
{
    auto& s = *session;
    s.tap.log.clear();
    s.link.log.clear();

    std::atomic<bool> stopFlood { false };
    std::thread flood ([&] {
        for (int i = 0; ! stopFlood; ++i)
        {
            // The value runs from 00 to 63 hex and starts again, so it always fits a seven-bit
            // MIDI data byte.
            s.link.sendAsUnit (HexBytes::message (s.maker ("41 01 14 00 " + hexByte (i % 100) + " F7")));
            s.link.sendAsUnit (HexBytes::message ("F0 43 10 4C 00 00 7E 00 F7"));   // another maker's
            // A lone FE is MIDI's active sensing, a one-byte message among the system exclusive
            // ones.
            s.link.sendAsUnit (HexBytes::message ("FE"));
            // With three messages a round, this pause caps the flood at 15,000 messages a second.
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    // A hang here would otherwise only show as the VM's time-out.
    std::atomic<bool> reopened { false };
    std::thread watchdog ([&] {
        for (int waited = 0; ! reopened; waited += 100)
        {
            if (waited > 90000)
            {
                std::fprintf (stderr, "FAIL: closing and reopening the input hangs\n");
                // Ends the process at once without running destructors, which could themselves
                // wait for the thread that hangs.
                std::_Exit (3);
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
        }
    });

    const auto started = std::chrono::steady_clock::now();
    int deliveredWhileReopening = 0;
    for (int i = 0; i < 300; ++i)
    {
        // Every third step passes -1 instead of a port, so the input is opened both over an open
        // one and after none. The loop then runs for 0 to 3 ms, which makes the next change fall
        // at varying moments of the flood.
        s.receiver().openMIDIInPort (i % 3 == 2 ? -1 : s.unitInput);
        DispatchLoop::runFor (i % 4);
    }
    // The last step, 299, leaves a remainder of 2 and so passed -1; the input has to be opened
    // again for the checks below.
    s.receiver().openMIDIInPort (s.unitInput);
    deliveredWhileReopening = s.tap.log.getNumReceived();
    reopened = true;
    watchdog.join();
    std::printf ("FIGURE 300 input reopenings under a flood: %.0f ms, %d messages delivered meanwhile\n",
                 millisecondsSince (started), deliveredWhileReopening);

    // Both threads are joined before the next ASSERT, which may return from the case: destroying a
    // std::thread that is still joinable terminates the program.
    stopFlood = true;
    flood.join();
    DispatchLoop::runFor (500);
    EXPECT_GT (deliveredWhileReopening, 100) << "the input delivered almost nothing while it was being reopened";

    // The link still works.
    ASSERT_NE (nullptr, s.receiver().m_pMidiIn);
    // 44 and not the 33 of the earlier case, so a value left in the edit buffer cannot pass for a
    // new delivery.
    s.unit.turnKnob (0, 44);
    EXPECT_TRUE (DispatchLoop::runUntil ([&] { return s.dc().getEditBuf()[0] == 44; }, 5000));
}
