// Every message the editor sends to the unit, byte for byte, with its pauses
// and side effects, and the rule that without an output nothing happens.

#include "DeviceLinkFixture.h"

#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "FactoryPrograms.h"
#include "Host.h"
#include "MidiReceiver.h"
#include "Pause.h"
#include "UnitProtocol.h"
#include "ZRLibComponent.h"

namespace
{
    // One call and the log it must leave, pauses included. An empty list means that nothing may be
    // sent.
    struct SenderCase
    {
        const char* what;
        std::function<void (MidiReceiver&)> send;
        juce::StringArray expected;
    };

    // Each program has contents of its own, so a message built from the wrong row or from the edit
    // buffer is noticed.
    const auto kRow0 = SimulatedUnit::makeProgram ("ROW ZERO", 11);
    const auto kRow17 = SimulatedUnit::makeProgram ("ROW 17", 17);
    const auto kRow199 = SimulatedUnit::makeProgram ("LAST ROW", 99);
    const auto kEdit = SimulatedUnit::makeProgram ("EDITING", 42);
}

class Senders : public DeviceLinkFixture
{
protected:
    void SetUp() override
    {
        DeviceLinkFixture::SetUp();
        // These values show up in the expected bytes: model 8 as the fourth byte, channel 5 in B5
        // and C5, and the selected program 250 as 02 32 in a mode change.
        dc().m_ucModel = 8;
        dc().m_iMidiCh = 5;
        dc().m_iSelProgNo = 250;
        setRow (0, kRow0);
        setRow (17, kRow17);
        setRow (199, kRow199);
        setEditBuf (kEdit);
    }
};

TEST_F (Senders, SendEachMessageWithItsPauses)
{
    // Program numbers are split into hundreds and remainder: 199 is 01 63, 250 is 02 32 and 999 is
    // 09 63. A program change uses the same split, so 123 is bank 1 and program 23 (hex 17).
    // Writing accepts 0 to 199, while dumping to the unit's current program also takes higher
    // numbers, but not 1000.
    const SenderCase cases[] = {
        { "device inquiry", [] (MidiReceiver& r) { r.sendDevInqRequest(); }, { "F0 7E 7F 06 01 F7" } },
        { "mode change carries the selected program", [] (MidiReceiver& r) { r.sendModeChange (eModeNo0); },
          { "F0 7D 30 08 01 0F 4E 00 02 32 F7", "pause 200 ms" } },
        { "current-program dump request", [] (MidiReceiver& r) { r.sendProgDumpRequest(); },
          { "F0 7D 30 08 01 0F 10 F7" } },
        { "program dump request 0", [] (MidiReceiver& r) { r.sendProgDumpRequest (0); },
          { "F0 7D 30 08 01 0F 1C 00 00 F7" } },
        { "program dump request 199", [] (MidiReceiver& r) { r.sendProgDumpRequest (199); },
          { "F0 7D 30 08 01 0F 1C 01 63 F7" } },
        { "program dump request 250", [] (MidiReceiver& r) { r.sendProgDumpRequest (250); },
          { "F0 7D 30 08 01 0F 1C 02 32 F7" } },
        { "program dump request 999", [] (MidiReceiver& r) { r.sendProgDumpRequest (999); },
          { "F0 7D 30 08 01 0F 1C 09 63 F7" } },
        { "program write 0", [] (MidiReceiver& r) { r.sendProgWrite (0); },
          { "F0 7D 30 08 01 0F 4C 00 00 " + hexOf (kRow0) + " F7" } },
        { "program write 199", [] (MidiReceiver& r) { r.sendProgWrite (199); },
          { "F0 7D 30 08 01 0F 4C 01 63 " + hexOf (kRow199) + " F7" } },
        { "program write 200 sends nothing", [] (MidiReceiver& r) { r.sendProgWrite (200); }, {} },
        { "program write -1 sends nothing", [] (MidiReceiver& r) { r.sendProgWrite (-1); }, {} },
        { "bank select and program change 123 on channel 5", [] (MidiReceiver& r) { r.sendProgChange (123); },
          { "B5 00 01", "B5 20 00", "C5 17", "pause 5 ms" } },
        { "bank select and program change 399", [] (MidiReceiver& r) { r.sendProgChange (399); },
          { "B5 00 03", "B5 20 00", "C5 63", "pause 5 ms" } },
        { "mode request", [] (MidiReceiver& r) { r.sendModeRequest(); }, { "F0 7D 30 08 01 0F 12 F7" } },
        { "write request, then mode change", [] (MidiReceiver& r) { r.sendCurProgWrite (17); },
          { "F0 7D 30 08 01 0F 11 00 11 F7", "pause 150 ms", "F0 7D 30 08 01 0F 4E 00 02 32 F7", "pause 200 ms" } },
        { "current-program dump of the edit buffer", [] (MidiReceiver& r) { r.sendCurProgDump(); },
          { "F0 7D 30 08 01 0F 40 " + hexOf (kEdit) + " F7" } },
        { "current-program dump of user program 17", [] (MidiReceiver& r) { r.sendProgDumpOut (17); },
          { "F0 7D 30 08 01 0F 40 " + hexOf (kRow17) + " F7" } },
        { "current-program dump of 1000 sends nothing", [] (MidiReceiver& r) { r.sendProgDumpOut (1000); }, {} },
        { "current-program dump of -1 sends nothing", [] (MidiReceiver& r) { r.sendProgDumpOut (-1); }, {} },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The program change cases move the selected program, and later cases with a mode change
        // expect 250 in their bytes.
        dc().m_iSelProgNo = 250;
        // Empties the log, so that each case is compared with its own messages.
        takeLog();
        c.send (rx());
        EXPECT_EQ (lines (c.expected), takeLog());
    }
}

TEST_F (Senders, LengthsOfTheMessages)
{
    // A current-program dump has 40 bytes: 7 ahead of the program, 32 of program and the F7. The
    // program write has 42, as the two bytes of the program number come on top.
    const std::pair<std::function<void (MidiReceiver&)>, int> cases[] = {
        { [] (MidiReceiver& r) { r.sendDevInqRequest(); }, 6 },
        { [] (MidiReceiver& r) { r.sendModeChange (eModeNo0); }, 11 },
        { [] (MidiReceiver& r) { r.sendProgDumpRequest(); }, 8 },
        { [] (MidiReceiver& r) { r.sendProgWrite (5); }, 42 },
        { [] (MidiReceiver& r) { r.sendProgDumpRequest (5); }, 10 },
        { [] (MidiReceiver& r) { r.sendModeRequest(); }, 8 },
        { [] (MidiReceiver& r) { r.sendCurProgDump(); }, 40 },
        { [] (MidiReceiver& r) { r.sendProgDumpOut (999); }, 40 },
    };
    for (auto& [send, length] : cases)
    {
        m_backend.clearLog();
        send (rx());
        const auto entries = m_backend.getEntries();
        ASSERT_FALSE (entries.empty());
        // Only the first entry is measured, since a sender may log more than its message, as
        // sendModeChange does with its pause.
        EXPECT_EQ ((size_t) length, entries.front().bytes.getSize());
    }
}

TEST_F (Senders, ModelByteIsZeroBeforeTheUnitAnswered)
{
    // 0 is the value before an identity reply has brought the model, and it goes into the header
    // as it is.
    dc().m_ucModel = 0;
    rx().sendProgDumpRequest();
    EXPECT_EQ ("F0 7D 30 00 01 0F 10 F7", takeLog());
}

TEST_F (Senders, ProgramChangeSetsTheSelectedProgramAfterItsPause)
{
    int selectedDuringPause = -1;
    // The handler is called in the middle of sendProgChange and notes the selection at that
    // moment. If the pause were missing, the value would stay -1 and fail the check for 250.
    Pause::setHandler ([&] (int) { selectedDuringPause = dc().m_iSelProgNo; });
    rx().sendProgChange (123);
    EXPECT_EQ (250, selectedDuringPause);
    EXPECT_EQ (123, dc().m_iSelProgNo);
    // The handler above refers to a local variable, so it must not stay installed when the test
    // ends.
    m_backend.recordPauses (false);
}

TEST_F (Senders, ModeRequestRaisesThePendingFlag)
{
    rx().sendModeRequest();
    // The flag stays up until mode data arrives, and no unit answers here.
    EXPECT_TRUE (rx().m_bModeReqPending);
}

TEST_F (Senders, ProgramWriteReadsTheRowWhenSending)
{
    rx().sendProgWrite (17);
    // The row is changed between two identical calls, so a copy kept from the first one would be
    // found out.
    m_lib->m_ListRAM->setProgParam (17, 31, 0x55);
    rx().sendProgWrite (17);
    const auto entries = m_backend.getEntries();
    ASSERT_EQ (2u, entries.size());
    // A program write has 9 bytes ahead of the program, so parameter 31, the last one, is at
    // position 9 + 31 = 40.
    EXPECT_EQ (kRow17[31], entries[0].bytes[40]);
    EXPECT_EQ (0x55, entries[1].bytes[40]);
}

TEST_F (Senders, DataBytesNeverBreakTheMessage)
{
    // Within a system exclusive message a byte of 0x80 or more would be read as a status byte.
    // 0x85 is therefore limited to 7F, not masked, which would give 05.
    m_lib->m_ListRAM->setProgParam (5, 20, 0x85);
    // 300 is hex 12C, and what is left of it is below 0x80 and passes unchanged.
    m_lib->m_ListRAM->setProgParam (5, 21, 300);   // its low eight bits: 2C
    rx().sendProgWrite (5);
    const auto entries = m_backend.getEntries();
    ASSERT_EQ (1u, entries.size());
    EXPECT_EQ (0x7F, entries[0].bytes[9 + 20]);
    EXPECT_EQ (0x2C, entries[0].bytes[9 + 21]);
}

TEST_F (Senders, ProgramDumpOutOfTheFactoryAndFileList)
{
    // Numbers from 200 on are looked up in the second list with 200 taken off: 250 is factory
    // program 50.
    rx().sendProgDumpOut (250);
    EXPECT_EQ ("F0 7D 30 08 01 0F 40 " + HexBytes::of (m_ucROMProgDataN[50], 32) + " F7", takeLog());

    // A library file opened in slot 0: its first program is row 200, program number 400.
    const auto first = SimulatedUnit::makeProgram ("FROM FILE", 61);
    std::copy (first.begin(), first.end(), dc().m_ucLibSlot[0]);
    m_lib->m_ListROM->UpdateProgList();
    // No file is really opened here, so the file count is raised by hand to go with the data
    // placed in the slot.
    ++m_lib->m_ListROM->m_iFileCount;
    // 400 - 200 = 200, the first row behind the 200 factory programs.
    rx().sendProgDumpOut (400);
    EXPECT_EQ ("F0 7D 30 08 01 0F 40 " + hexOf (first) + " F7", takeLog());
}

TEST_F (Senders, ParameterChangeMessageOfThePanels)
{
    // The index and value follow 41 01, with one byte between them that depends on the index: 01
    // for 12, 15 and 17, and 00 for 10, 18 and 29. The cases 17 and 18 mark the upper border of
    // that range.
    EXPECT_EQ ("F0 7D 30 08 01 0F 41 01 0F 01 13 F7", HexBytes::of (UnitProtocol::paramChange (8, 15, 19)));
    EXPECT_EQ ("F0 7D 30 08 01 0F 41 01 1D 00 63 F7", HexBytes::of (UnitProtocol::paramChange (8, 29, 99)));
    EXPECT_EQ ("F0 7D 30 00 01 0F 41 01 0A 00 05 F7", HexBytes::of (UnitProtocol::paramChange (0, 10, 5)));
    EXPECT_EQ ("F0 7D 30 00 01 0F 41 01 0C 01 00 F7", HexBytes::of (UnitProtocol::paramChange (0, 12, 0)));
    EXPECT_EQ ("F0 7D 30 00 01 0F 41 01 11 01 21 F7", HexBytes::of (UnitProtocol::paramChange (0, 17, 33)));
    EXPECT_EQ ("F0 7D 30 00 01 0F 41 01 12 00 00 F7", HexBytes::of (UnitProtocol::paramChange (0, 18, 0)));
}

TEST_F (Senders, WithoutAnOutputNothingHappens)
{
    // A position of -1 closes the output and leaves the pointer null, which is the condition each
    // sender has to check.
    rx().openMIDIOutPort (-1);
    ASSERT_EQ (nullptr, rx().m_pMidiOut);
    // sendProgChange (123) would move this selection if it went on without an output.
    dc().m_iSelProgNo = 77;

    const std::function<void (MidiReceiver&)> senders[] = {
        [] (MidiReceiver& r) { r.sendDevInqRequest(); },
        [] (MidiReceiver& r) { r.sendModeChange (eModeNo0); },
        [] (MidiReceiver& r) { r.sendProgDumpRequest(); },
        [] (MidiReceiver& r) { r.sendProgWrite (5); },
        [] (MidiReceiver& r) { r.sendProgChange (123); },
        [] (MidiReceiver& r) { r.sendProgDumpRequest (5); },
        [] (MidiReceiver& r) { r.sendModeRequest(); },
        [] (MidiReceiver& r) { r.sendCurProgWrite (5); },
        [] (MidiReceiver& r) { r.sendCurProgDump(); },
        [] (MidiReceiver& r) { r.sendProgDumpOut (5); },
        [] (MidiReceiver& r) { r.sendProgDumpOut (250); },
    };
    for (auto& send : senders)
        send (rx());

    // Even the pauses must be left out, or the caller would wait for a message that was not sent.
    EXPECT_EQ ("", takeLog());   // no message and no pause
    EXPECT_EQ (77, dc().m_iSelProgNo);
    EXPECT_FALSE (rx().m_bModeReqPending);
}

TEST_F (Senders, PortsOpenByPosition)
{
    // The default ports are taken over when the Host is created, so it has to be made anew after
    // setPorts.
    Host::destroyInstance();
    m_backend.setPorts ({ "In A", "In B" }, { "Out A", "Out B" }, 1, 1);
    Host::createInstance();
    ASSERT_NE (nullptr, rx().m_pMidiIn);
    ASSERT_NE (nullptr, rx().m_pMidiOut);
    EXPECT_EQ ("In B", rx().m_pMidiIn->getName().toStdString());
    EXPECT_EQ ("Out B", rx().m_pMidiOut->getName().toStdString());
    // inject returns the number of inputs that took the message. Only "In B", at position 1, is
    // open, so nothing listens at position 0.
    EXPECT_EQ (0, m_backend.inject (0, HexBytes::message ("F0 7D 30 00 01 0F 21 F7")));

    rx().openMIDIInPort (0);
    rx().openMIDIOutPort (0);
    EXPECT_EQ ("In A", rx().m_pMidiIn->getName().toStdString());
    EXPECT_EQ ("Out A", rx().m_pMidiOut->getName().toStdString());
    // Opening another input has to stop the one before it, or messages from both ports would be
    // handled.
    EXPECT_EQ (0, m_backend.getNumRunningInputs (1));   // the old input is gone
    EXPECT_EQ (1, m_backend.getNumRunningInputs (0));

    // The positions just outside the two ports. A bad position does not keep the old port: it is
    // closed and both pointers become null.
    for (int bad : { -1, 2 })
    {
        rx().openMIDIInPort (bad);
        rx().openMIDIOutPort (bad);
        EXPECT_EQ (nullptr, rx().m_pMidiIn);
        EXPECT_EQ (nullptr, rx().m_pMidiOut);
    }
    EXPECT_EQ (0, m_backend.getNumRunningInputs (0));
}

TEST_F (Senders, NoDefaultPortsLeaveBothNull)
{
    Host::destroyInstance();
    // A default position of -1 stands for no port, as on a machine without MIDI devices.
    m_backend.setPorts ({}, {}, -1, -1);
    Host::createInstance();
    EXPECT_EQ (nullptr, rx().m_pMidiIn);
    EXPECT_EQ (nullptr, rx().m_pMidiOut);
    // Sending must also be harmless when no output has been opened since the start.
    rx().sendDevInqRequest();
    EXPECT_EQ ("", takeLog());
}
