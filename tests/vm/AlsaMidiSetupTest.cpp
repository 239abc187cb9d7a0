// The MIDI Setup dialog over the real ALSA sequencer: it lists the unit's
// port among the system's ports, preselects it, holds it while open, and its
// OK starts the Receive All that runs to the end.
#include "ActionManager.h"
#include "AlsaUnitLink.h"
#include "AlsaUnitPort.h"
#include "CMidiSetupComponent.h"
#include "CProgNameTable.h"
#include "DataCenter.h"
#include "DispatchLoop.h"
#include "HexBytes.h"
#include "Host.h"
#include "JuceMidiPortBackend.h"
#include "MidiReceiver.h"
#include "TappedMidiPortBackend.h"
#include "VmTestOptions.h"
#include "ZRLibComponent.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    juce::String hex2 (int b)
    {
        return juce::String::toHexString (b).paddedLeft ('0', 2).toUpperCase();
    }

    juce::String programHex (const juce::uint8* bytes)
    {
        return juce::String (HexBytes::of (bytes, 32));
    }
}

TEST (AlsaMidiSetup, PreselectsTheUnitsPortHoldsItAndItsOkReceivesAllProgramsByteForByte)
{
    const bool lumo = VmTestOptions::model == "lumo";
    SimulatedUnit::Config config;
    config.model = lumo ? SimulatedUnit::kLumo : SimulatedUnit::kQuado;
    config.channel = 9;
    config.versionMajor = 1;
    config.versionMinor = lumo ? 7 : 12;
    SimulatedUnit unit (config);
    for (int p = 0; p < SimulatedUnit::kNumUserProgs; ++p)
        unit.setUserProgram (p, SimulatedUnit::makeProgram (juce::String::formatted ("SETUP %03d", p), 3 * p + 2));
    unit.setEditBuffer (SimulatedUnit::makeProgram ("AT THE UNIT", 99));
    unit.setSelectedProgram (77);

    AlsaUnitLink link (unit, "ZR " + VmTestOptions::model, VmTestOptions::unitPortName);
    AlsaUnitPort lookalike ("Lookalike", VmTestOptions::unitPortName.toUpperCase(), [] (const juce::MidiMessage&) {});
    ASSERT_TRUE (link.isOpen() && lookalike.isOpen()) << "the sequencer ports could not be opened";
    ASSERT_NE (nullptr, dynamic_cast<JuceMidiPortBackend*> (&MidiPortBackend::get())) << "the ports must be the framework's";

    TappedMidiPortBackend tap (MidiPortBackend::get());
    MidiPortBackend::install (&tap);
    auto* host = Host::createInstance();
    auto lib = std::make_unique<ZRLibComponent>();
    auto actions = std::make_unique<ActionManager>();
    auto& receiver = *host->m_pMidiReceiver;
    auto& dc = *host->m_pDataCenter;
    receiver.m_pLibComponent = lib.get();
    receiver.m_pActionManager = actions.get();
    auto dialog = std::make_unique<CMidiSetupComponent>();

    // The lists, as the system has them, and the preselection among them.
    for (const auto* names : { &dialog->m_MidiInNames, &dialog->m_MidiOutNames })
    {
        std::printf ("Listed: %s\n", names->joinIntoString (" | ").toRawUTF8());
        EXPECT_TRUE (names->contains ("Midi Through Port-0"));
        EXPECT_TRUE (names->joinIntoString ("|").contains ("VirMIDI"));
        EXPECT_TRUE (names->contains (VmTestOptions::unitPortName));
        EXPECT_TRUE (names->contains (VmTestOptions::unitPortName.toUpperCase())) << "the look-alike port is missing";
    }
    EXPECT_EQ (VmTestOptions::unitPortName, dialog->m_MidiInDevice->getText());
    EXPECT_EQ (VmTestOptions::unitPortName, dialog->m_MidiOutDevice->getText());

    // The preselection takes effect once the message loop runs: both ports are the unit's.
    ASSERT_TRUE (DispatchLoop::runUntil ([&] {
        return receiver.m_pMidiIn != nullptr && receiver.m_pMidiIn->getName() == VmTestOptions::unitPortName
            && receiver.m_pMidiOut != nullptr && receiver.m_pMidiOut->getName() == VmTestOptions::unitPortName;
    }, 10000));

    // While the dialog holds the input, the unit's messages arrive there and are dropped.
    const auto editBefore = programHex (dc.getEditBuf());
    const int deliveredBefore = tap.log.getNumReceived();
    unit.turnKnob (0, 33);
    ASSERT_TRUE (DispatchLoop::runUntil ([&] { return tap.log.getNumReceived() > deliveredBefore; }, 10000))
        << "the dialog's input delivered nothing";
    DispatchLoop::runFor (300);
    EXPECT_EQ (editBefore, programHex (dc.getEditBuf()));
    EXPECT_TRUE (link.log.getReceived().isEmpty()) << "nothing goes to the unit before OK";
    tap.log.clear();
    link.log.clear();

    // OK: both ports back to the device link, the inquiry, and the automatic Receive All.
    dialog->m_ButtonOK->triggerClick();
    const auto model = hex2 (lumo ? 0x00 : 0x08);
    const auto maker = [&] (const juce::String& rest) { return "F0 7D 30 " + model + " 01 0F " + rest; };
    const bool finished = DispatchLoop::runUntil ([&] {
        const auto got = link.log.getReceived();
        return dc.m_bConnected && ! receiver.m_bRxAll && got.size() > 203 && got[got.size() - 1].startsWith (maker ("40"));
    }, 120000);
    DispatchLoop::runFor (300);   // anything sent after the end would show below

    const auto got = link.log.getReceived();
    ASSERT_TRUE (finished) << "Receive All did not finish; the unit got " << got.size() << " messages:\n"
                           << got.joinIntoString ("\n");
    juce::StringArray expected { "F0 7E 7F 06 01 F7", maker ("4E 00 00 00 F7"), maker ("10 F7") };
    for (int p = 0; p < 200; ++p)
        expected.add (maker ("1C " + hex2 (p / 100) + " " + hex2 (p % 100) + " F7"));
    expected.add (maker ("12 F7"));
    expected.add (maker ("40 " + juce::String (HexBytes::of (unit.getEditBuffer().data(), 32)) + " F7"));
    EXPECT_EQ (expected.joinIntoString ("\n").toStdString(), got.joinIntoString ("\n").toStdString());
    EXPECT_EQ (tap.log.getSent().joinIntoString ("\n").toStdString(), got.joinIntoString ("\n").toStdString())
        << "what the system sent and what reached the unit differ";
    EXPECT_EQ (link.log.getSent().joinIntoString ("\n").toStdString(), tap.log.getReceived().joinIntoString ("\n").toStdString())
        << "what the unit sent and what reached the system differ";

    EXPECT_FALSE (dialog->m_bFirstSetup);
    EXPECT_EQ (config.model, dc.m_ucModel);
    EXPECT_EQ (9, dc.m_iMidiCh);
    EXPECT_EQ (77, dc.m_iSelProgNo);
    int wrongRows = 0;
    for (int p = 0; p < 200; ++p)
    {
        juce::uint8 row[32];
        for (int j = 0; j < 32; ++j)
            row[j] = (juce::uint8) lib->m_ListRAM->getProgParam (p, j);
        wrongRows += programHex (row) == programHex (unit.getUserProgram (p).data()) ? 0 : 1;
    }
    EXPECT_EQ (0, wrongRows) << "rows of the device program list differ from the unit's programs";

    // The device link now handles what the unit sends.
    unit.turnKnob (0, 44);
    EXPECT_TRUE (DispatchLoop::runUntil ([&] { return dc.getEditBuf()[0] == 44; }, 10000));

    // The device link goes first: it may hold ports the dialog opened.
    Host::destroyInstance();
    dialog.reset();
    actions.reset();
    lib.reset();
    MidiPortBackend::install (nullptr);
}
