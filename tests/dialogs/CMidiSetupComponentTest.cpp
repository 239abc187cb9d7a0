// The MIDI Setup dialog on virtual ports with the simulated unit: the port
// lists and their preselection, the dialog's own input that drops every
// message, OK handing both ports back with the device inquiry, and Escape.

#include "DialogFixture.h"

#include "ActionManager.h"
#include "CMidiSetupComponent.h"
#include "CProgNameTable.h"
#include "DataCenter.h"
#include "Host.h"
#include "MidiReceiver.h"
#include "Prompt.h"
#include "ZRLibComponent.h"

#include <atomic>
#include <thread>

namespace
{
    // Drives the MIDI Setup dialog on virtual ports and watches which ports the device link holds
    // and what is sent. usePorts() sets the system's ports and makes the root object anew, then
    // createDialog() reads the port lists and preselects a pair. Choices reach rx().m_pMidiIn and
    // m_pMidiOut only when the message loop runs, hence settle() after nearly every step. Until OK
    // the input delivers to the dialog, which drops everything; OK hands it to the device link and
    // sends the inquiry, whose answer starts a Receive All.
    std::string nameOf (const MidiInPort* port) { return port != nullptr ? port->getName().toStdString() : "none"; }
    std::string nameOf (const MidiOutPort* port) { return port != nullptr ? port->getName().toStdString() : "none"; }

    juce::String request (int model, int p)
    {
        // The number is split as hundreds and remainder to stay below 80 hex: program 199 is
        // requested as 01 63.
        return juce::String::formatted ("F0 7D 30 %02X 01 0F 1C %02X %02X F7", model, p / 100, p % 100);
    }
}

class MidiSetupDialog : public DialogFixture
{
protected:
    void TearDown() override
    {
        // The device link goes first, as at shut-down: it may hold an input that delivers to the dialog.
        DialogFixture::TearDown();
        m_dialog.reset();
        m_parent.reset();
    }

    // The system's ports, with the root object made again so that the device link opens the defaults.
    void usePorts (juce::StringArray ins, juce::StringArray outs, int defaultIn = 0, int defaultOut = 0)
    {
        // The receiver ends with the root object, so the listener is taken off first and put on
        // the new receiver below.
        if (auto* host = Host::getInstance())
            host->m_pMidiReceiver->removeChangeListener (&m_notifications);
        Host::destroyInstance();
        // Between destroying and creating, because the new device link opens the default ports as
        // it is made.
        m_backend.setPorts (ins, outs, defaultIn, defaultOut);
        Host::createInstance();
        // The new receiver knows neither the library nor the actions and has to be connected
        // again.
        rx().m_pLibComponent = m_lib.get();
        rx().m_pActionManager = m_actions.get();
        rx().addChangeListener (&m_notifications);
    }

    // As the main component creates it and the command shows it.
    CMidiSetupComponent& createDialog()
    {
        m_parent = std::make_unique<juce::Component>();
        m_parent->setSize (800, 578);
        // In the tests that loop over cases this replaces an earlier dialog. By then usePorts()
        // has destroyed the device link that could still hold that dialog's input.
        m_dialog = std::make_unique<CMidiSetupComponent>();
        m_parent->addChildComponent (m_dialog.get());
        m_dialog->centreWithSize (320, 168);
        return *m_dialog;
    }

    void show()
    {
        m_dialog->setVisible (true);
        m_dialog->enterModalState (false);   // no keyboard focus off screen
    }

    void pressOk()
    {
        // triggerClick() only posts the click; the dialog reacts once settle() runs the loop.
        m_dialog->m_ButtonOK->triggerClick();
        settle();
    }

    // Closing has to end both states, so tests of a closed dialog also check them one by one.
    bool isOpen() { return m_dialog->isVisible() && m_dialog->isCurrentlyModal (false); }

    // Four ports; the unit behind "Port ZR lumo", position 2.
    SimulatedUnit& unitOnThirdOfFourPorts()
    {
        usePorts ({ "USB MIDI", "ZR quado Port", "Port ZR lumo", "Synth" }, { "USB MIDI", "ZR quado Port", "Port ZR lumo", "Synth" });
        auto& unit = attachUnit ({ SimulatedUnit::kLumo, 2, 1, 5, 0 }, 2);
        // Each program gets a name and number of its own, such as "U002" with 15, so a row
        // received into the wrong place is noticed.
        for (int p = 0; p < 200; ++p)
            unit.setUserProgram (p, SimulatedUnit::makeProgram (juce::String::formatted ("U%03d", p), 7 * p + 1));
        unit.setSelectedProgram (42);
        return unit;
    }

    // A message from the unit, delivered and whatever it causes handled.
    void unitTurnsKnob (SimulatedUnit& unit, int index, int value)
    {
        // Emptied first, so that the count below is of this one message.
        m_backend.clearDelivered();
        unit.turnKnob (index, value);
        // Each wait feeds the next: the unit sends, the port's thread delivers, the receiver
        // handles its queue, and the message loop runs what that posted.
        ASSERT_TRUE (unit.waitUntilIdle());
        ASSERT_TRUE (m_backend.waitUntilDelivered());
        // Proves that the message arrived. If the data then stays unchanged, the message was
        // dropped on purpose and not lost on the way.
        ASSERT_EQ (1u, m_backend.getDelivered().size()) << "the message did not reach an open input";
        rx().handlePendingMessages();
        settle();
    }

    bool lastSentStartsWith (const juce::String& prefix)
    {
        const auto entries = m_backend.getEntries();
        return ! entries.empty() && juce::String (entries.back().toString()).startsWith (prefix);
    }

    // The automatic Receive All after a device inquiry, up to the end event's dump.
    bool receiveAllRunsToTheEnd()
    {
        // All three conditions are needed: m_bRxAll is also false before the transfer begins, and
        // the dump follows only after it has ended. The longer limit leaves time for 200 requests
        // and their answers.
        return pumpUntil ([this] { return dc().m_bConnected && ! rx().m_bRxAll && lastSentStartsWith ("F0 7D 30 00 01 0F 40"); }, 30000);
    }

    // OK, the Receive All it starts, and then the unit's messages reach the data.
    void okHandsTheUnitToTheDeviceLink (SimulatedUnit& unit, int knobValue)
    {
        // The Receive All must be over before the knob is turned, or its data and the knob's value
        // could mix.
        pressOk();
        ASSERT_TRUE (receiveAllRunsToTheEnd());
        unitTurnsKnob (unit, 0, knobValue);
        EXPECT_EQ (knobValue, dc().getEditBuf()[0]) << "after OK the device link handles the unit's messages";
    }

    std::unique_ptr<juce::Component> m_parent;
    std::unique_ptr<CMidiSetupComponent> m_dialog;
};

TEST_F (MidiSetupDialog, ListsThePortsOnceAndPreselectsTheLastOneThatShowsTheUnit)
{
    struct Case
    {
        juce::StringArray names;
        int selectedId;
    };
    // The last name containing "ZR lumo" or "ZR quado" wins, so the first list gives 3 and not 2.
    // Case and space count: "zr lumo" and "ZRlumo" do not match, and without a match the first
    // port is taken.
    const Case cases[] = {
        { { "USB MIDI", "ZR quado Port", "Port ZR lumo", "Synth" }, 3 },
        { { "ZR lumo", "Synth", "My ZR quado", "Synth 2" }, 3 },
        { { "USB MIDI", "Synth" }, 1 },
        { { "zr lumo", "ZR LUMO", "ZR Quado", "ZRlumo" }, 1 },
        { { "Only one" }, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.names.joinIntoString (" | ").toStdString());
        juce::StringArray outs (c.names);
        outs.add ("Extra output");   // the lists are read each on its own
        usePorts (c.names, outs, 0, 0);
        auto& dialog = createDialog();

        EXPECT_EQ (c.names, dialog.m_MidiInNames);
        EXPECT_EQ (outs, dialog.m_MidiOutNames);
        ASSERT_EQ (c.names.size(), dialog.m_MidiInDevice->getNumItems());
        for (int i = 0; i < c.names.size(); ++i)
        {
            // Ids are the position plus one, because a combo box uses 0 for no selection.
            EXPECT_EQ (i + 1, dialog.m_MidiInDevice->getItemId (i));
            EXPECT_EQ (c.names[i], dialog.m_MidiInDevice->getItemText (i));
        }
        EXPECT_EQ (c.selectedId, dialog.m_MidiInDevice->getSelectedId());
        EXPECT_EQ (c.selectedId, dialog.m_MidiOutDevice->getSelectedId());
        EXPECT_EQ (nameOf (rx().m_pMidiIn), c.names[0].toStdString()) << "the default input stays until the message loop runs";

        // Runs the change messages of the preselection, which replace the default ports by the
        // selected ones.
        settle();
        EXPECT_EQ (c.names[c.selectedId - 1].toStdString(), nameOf (rx().m_pMidiIn));
        EXPECT_EQ (c.names[c.selectedId - 1].toStdString(), nameOf (rx().m_pMidiOut));

        // A port added later is not listed.
        m_backend.setPorts (outs, outs, 0, 0);
        // The dialog reads the names once, when it is made.
        EXPECT_EQ (c.names.size(), dialog.m_MidiInDevice->getNumItems());
    }
}

TEST_F (MidiSetupDialog, TheDialogsInputDropsTheUnitsMessagesUntilOk)
{
    auto& unit = unitOnThirdOfFourPorts();
    createDialog();
    show();
    settle();   // the preselection takes the unit's ports
    ASSERT_EQ ("Port ZR lumo", nameOf (rx().m_pMidiIn));
    const auto editBefore = editBufHex();
    // Called only to forget the notifications so far, so that the check below concerns the knob
    // alone.
    notified();

    unitTurnsKnob (unit, 0, 33);

    // The helper has already checked that the message arrived, so an unchanged buffer means that
    // the dialog's input dropped it.
    EXPECT_EQ (editBefore, editBufHex());
    EXPECT_FALSE (notified());
    EXPECT_EQ ("", takeSent());
    EXPECT_TRUE (isOpen());

    pressOk();
    EXPECT_FALSE (m_dialog->isVisible());
    EXPECT_FALSE (m_dialog->isCurrentlyModal (false));
    // Cleared by the first OK; from then on Escape may close the dialog.
    EXPECT_FALSE (m_dialog->m_bFirstSetup);
    ASSERT_TRUE (receiveAllRunsToTheEnd());
    EXPECT_EQ ("Port ZR lumo", nameOf (rx().m_pMidiIn));

    // The whole exchange in order: the inquiry, the mode change, the request before the programs,
    // 200 program requests, the one after them, and the dump from the end event.
    juce::StringArray expected { "F0 7E 7F 06 01 F7", "F0 7D 30 00 01 0F 4E 00 00 00 F7", "F0 7D 30 00 01 0F 10 F7" };
    for (int p = 0; p < 200; ++p)
        expected.add (request (0, p));
    expected.add ("F0 7D 30 00 01 0F 12 F7");
    expected.add ("F0 7D 30 00 01 0F 40 " + juce::String (hexOf (unit.getEditBuffer())) + " F7");
    // Read before takeSent() takes the log. Position 2 is the unit's port, and entries with -1
    // belong to no port.
    for (auto& e : m_backend.getEntries())
    {
        EXPECT_TRUE (e.output == -1 || e.output == 2) << "sent on another port: " << e.toString();
    }
    EXPECT_EQ (lines (expected), takeSent());
    for (int p = 0; p < 200; ++p)
        ASSERT_EQ (hexOf (unit.getUserProgram (p)), rowHex (p)) << "row " << p;

    // The same kind of message that was dropped before OK now changes the data.
    unitTurnsKnob (unit, 0, 44);
    EXPECT_EQ (44, dc().getEditBuf()[0]) << "after OK the device link handles the unit's messages";
}

TEST_F (MidiSetupDialog, EscapeClosesOnlyOnceOkWasPressedAndKeepsThePortsAsTheyAre)
{
    auto& unit = unitOnThirdOfFourPorts();
    auto& dialog = createDialog();
    show();
    settle();

    // Escape is tried with and without a modifier, since both must behave alike.
    for (auto modifiers : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::shiftModifier) })
    {
        EXPECT_FALSE (dialog.keyPressed (escape (modifiers)));
        settle();
        EXPECT_TRUE (isOpen()) << "Escape at the first showing does nothing";
    }
    EXPECT_EQ ("", takeSent());

    pressOk();
    ASSERT_TRUE (receiveAllRunsToTheEnd());
    // Without this the Receive All traffic would count as something Escape had sent.
    m_backend.clearLog();

    // A later showing: another input chosen, then Escape.
    for (auto modifiers : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::commandModifier | juce::ModifierKeys::altModifier) })
    {
        show();
        // The combo already shows 3, and choosing the same id again is no change. Going to 1 and
        // back to 3 makes the dialog open the unit's port anew with its own input.
        dialog.m_MidiInDevice->setSelectedId (1);
        settle();
        dialog.m_MidiInDevice->setSelectedId (3);
        settle();
        EXPECT_FALSE (dialog.keyPressed (escape (modifiers)));
        settle();
        EXPECT_FALSE (dialog.isVisible());
        EXPECT_FALSE (dialog.isCurrentlyModal (false));
        EXPECT_EQ ("", takeSent()) << "Escape sends no device inquiry";

        const auto editBefore = editBufHex();
        // The message arrives at the open input but still ends in the dialog.
        unitTurnsKnob (unit, 0, 50);
        EXPECT_EQ (editBefore, editBufHex()) << "the input chosen stays with the dialog after Escape";
    }

    show();
    // OK takes the input away from the dialog again, as at the first showing.
    okHandsTheUnitToTheDeviceLink (unit, 51);
}

TEST_F (MidiSetupDialog, EveryOkSendsTheInquiryAndEachAnswerReceivesAllAgain)
{
    auto& unit = unitOnThirdOfFourPorts();
    auto& dialog = createDialog();
    settle();
    for (int showing = 1; showing <= 3; ++showing)
    {
        SCOPED_TRACE (showing);
        // A new name and number in every round, so row 99 matches only if this round really
        // received it.
        unit.setUserProgram (99, SimulatedUnit::makeProgram (juce::String::formatted ("ROUND %d", showing), showing));
        show();
        dialog.m_ButtonOK->triggerClick();
        ASSERT_TRUE (receiveAllRunsToTheEnd());

        // Taking the log also empties it. Otherwise the dump at its end could satisfy
        // receiveAllRunsToTheEnd() in the next round before the new inquiry had been answered.
        const auto sent = m_backend.takeLog();
        EXPECT_EQ ("F0 7E 7F 06 01 F7", sent[0].toStdString());
        int requests = 0;
        for (auto& line : sent)
            requests += line.startsWith ("F0 7D 30 00 01 0F 1C") ? 1 : 0;
        // An exact count, so a second Receive All running alongside would be noticed too.
        EXPECT_EQ (200, requests);
        EXPECT_EQ (hexOf (unit.getUserProgram (99)), rowHex (99));
    }
}

// Connected, a program pasted into row 7 (marked); MIDI Setup..., OK. The
// unit's answer would receive all its programs over row 7: first the Receive
// command's question. Cancel keeps the list and its marks (the inquiry and its
// answer as before, no Receive All); OK receives as ever. Nothing marked: no question.
TEST_F (MidiSetupDialog, AnOkOverChangedProgramsAsksBeforeReceiving)
{
    auto& unit = unitOnThirdOfFourPorts();
    createDialog();
    settle();
    std::vector<juce::String> asked;
    int button = 0;
    Prompt::setHandler ([&] (const Prompt::Request& r)
    {
        asked.push_back (r.title + " | " + r.message + " | " + r.buttons.joinIntoString (" | "));
        return button;
    });
    struct RestoreBoxes { ~RestoreBoxes() { Prompt::setHandler ({}); } } restoreBoxes;

    show();
    pressOk();
    ASSERT_TRUE (receiveAllRunsToTheEnd());
    EXPECT_TRUE (asked.empty());

    const auto pasted = SimulatedUnit::makeProgram ("PASTED", 3);
    const juce::String question = "Receive: | This command will overwrite current list. \nAre you sure? |   OK   | Cancel";
    for (int answer : { 1, 0 })
    {
        SCOPED_TRACE (answer == 0 ? "OK" : "Cancel");
        setRow (7, pasted);
        dc().m_bProgChanged[7] = true;
        dc().m_iVersionMajor = 0;
        m_backend.clearLog();
        button = answer;

        show();
        pressOk();
        ASSERT_EQ (1u, asked.size());
        EXPECT_EQ (question, asked[0]);
        asked.clear();
        if (answer == 0)
        {
            ASSERT_TRUE (receiveAllRunsToTheEnd());
            EXPECT_EQ (hexOf (unit.getUserProgram (7)), rowHex (7));
            EXPECT_FALSE (dc().m_bProgChanged[7]);
            continue;
        }
        ASSERT_TRUE (pumpUntil ([this] { return dc().m_iVersionMajor == 1; }));   // the unit answered
        settle();
        EXPECT_EQ ((juce::StringArray { "F0 7E 7F 06 01 F7" }), m_backend.takeLog());
        EXPECT_FALSE (rx().m_bRxAll);
        EXPECT_EQ (hexOf (pasted), rowHex (7));
        EXPECT_TRUE (dc().m_bProgChanged[7]);
    }
}

TEST_F (MidiSetupDialog, WithoutPortsTheCombosAreEmptyAndOkSendsNothing)
{
    // No ports, and -1 for no default input or output.
    usePorts ({}, {}, -1, -1);
    auto& dialog = createDialog();
    show();
    settle();

    EXPECT_EQ (0, dialog.m_MidiInDevice->getNumItems());
    // 0 is the combo box's value for nothing selected.
    EXPECT_EQ (0, dialog.m_MidiOutDevice->getSelectedId());
    EXPECT_EQ ("(no choices)", dialog.m_MidiInDevice->getTextWhenNoChoicesAvailable().toStdString());
    EXPECT_EQ (nullptr, rx().m_pMidiIn);
    EXPECT_EQ (nullptr, rx().m_pMidiOut);

    pressOk();
    // OK has to close the dialog even when there is nothing to open or to send to.
    EXPECT_FALSE (isOpen());
    EXPECT_EQ (nullptr, rx().m_pMidiIn);
    EXPECT_EQ (nullptr, rx().m_pMidiOut);
    EXPECT_EQ ("", takeSent());
}

TEST_F (MidiSetupDialog, APortThatDoesNotOpenLeavesThePointerEmpty)
{
    usePorts ({ "A", "B" }, { "A", "B" });
    auto& dialog = createDialog();
    settle();
    m_backend.setPorts ({ "A" }, { "A" }, 0, 0);   // port B went away after the lists were read

    // Id 2 is "B" in the lists the dialog read. The preselection was 1, so this is a real change
    // and the dialog tries to open the port.
    dialog.m_MidiInDevice->setSelectedId (2);
    dialog.m_MidiOutDevice->setSelectedId (2);
    settle();

    // The link does not fall back to port "A", which it held before.
    EXPECT_EQ (nullptr, rx().m_pMidiIn);
    EXPECT_EQ (nullptr, rx().m_pMidiOut);
}

// The lists are read once, but the system's ports come and go: OK and every
// choice open the port of the name the combo shows, wherever the system lists
// it now, and none when no port of that name is left.
TEST_F (MidiSetupDialog, OkOpensThePortsOfTheNamesShownWhereverTheSystemListsThemNow)
{
    struct Case
    {
        const char* what;
        juce::StringArray listed;   // read by the dialog; the unit's port preselected
        juce::StringArray now;      // the system's ports at OK
        const char* opened;         // what the device link then holds
        int position;               // where the inquiry goes, -1 for nowhere
    };
    // In "same names" the preselection is id 3, the second "ZR lumo". The system now lists that
    // name at positions 1 and 3, so the second one is at 3. With one of them gone there is no
    // second, and nothing is opened even though the name still exists.
    const Case cases[] = {
        { "unplugged", { "USB MIDI", "ZR lumo MIDI 1", "Synth X" }, { "USB MIDI", "Synth X" }, "none", -1 },
        { "reordered", { "USB MIDI", "ZR lumo MIDI 1", "Synth X" }, { "Synth X", "USB MIDI", "ZR lumo MIDI 1" }, "ZR lumo MIDI 1", 2 },
        { "plugged in again ahead of the others", { "USB MIDI", "ZR lumo MIDI 1" }, { "ZR lumo MIDI 1", "New", "USB MIDI" }, "ZR lumo MIDI 1", 0 },
        { "all gone", { "USB MIDI", "ZR lumo MIDI 1" }, {}, "none", -1 },
        // Two ports of one name: the second of them, as listed.
        { "same names", { "ZR lumo", "Synth", "ZR lumo" }, { "Synth", "ZR lumo", "Other", "ZR lumo" }, "ZR lumo", 3 },
        { "same names, one gone", { "ZR lumo", "Synth", "ZR lumo" }, { "Synth", "ZR lumo" }, "none", -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        usePorts (c.listed, c.listed);
        auto& dialog = createDialog();
        show();
        settle();
        // Read before the system's ports change, to compare with the text after OK.
        const auto shown = dialog.m_MidiInDevice->getText();
        m_backend.setPorts (c.now, c.now, 0, 0);
        // Leaves only what OK sends in the log.
        m_backend.clearLog();

        pressOk();

        EXPECT_EQ (c.opened, nameOf (rx().m_pMidiIn));
        EXPECT_EQ (c.opened, nameOf (rx().m_pMidiOut));
        EXPECT_EQ (shown, dialog.m_MidiInDevice->getText()) << "the combo still shows the name it showed";
        const auto entries = m_backend.getEntries();
        if (c.position < 0)
        {
            // The text after << is built only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE (entries.empty()) << entries.front().toString();
        }
        else
        {
            // No unit is attached in this test, so the inquiry stays unanswered and no Receive All
            // follows it.
            ASSERT_EQ (1u, entries.size());
            EXPECT_EQ ("F0 7E 7F 06 01 F7", entries[0].toString());
            EXPECT_EQ (c.position, entries[0].output);
        }
    }
}

TEST_F (MidiSetupDialog, AChoiceOpensThePortOfTheNameChosenWhereverTheSystemListsItNow)
{
    usePorts ({ "A", "B", "C" }, { "A", "B", "C" });
    auto& dialog = createDialog();
    settle();
    // "B" is gone as an input and "A" as an output, and "C" stands at a different position in each
    // list, so position and name disagree.
    m_backend.setPorts ({ "C", "A" }, { "B", "C" }, 0, 0);

    struct Case
    {
        int id;                    // in the lists the dialog read
        const char* in, * out;     // what the device link then holds
    };
    // Starts with 3 because 1 is already preselected; in this order every choice is a change. Id 1
    // is "A": found among the inputs, missing among the outputs.
    for (const auto& c : { Case { 3, "C", "C" }, Case { 1, "A", "none" }, Case { 2, "none", "B" } })
    {
        SCOPED_TRACE (c.id);
        dialog.m_MidiInDevice->setSelectedId (c.id);
        dialog.m_MidiOutDevice->setSelectedId (c.id);
        settle();
        EXPECT_EQ (c.in, nameOf (rx().m_pMidiIn));
        EXPECT_EQ (c.out, nameOf (rx().m_pMidiOut));
    }
}

TEST_F (MidiSetupDialog, ChoosingInputsUnderAFloodOfMessagesNeitherHangsNorLosesTheLink)
{
    auto& unit = unitOnThirdOfFourPorts();
    auto& dialog = createDialog();
    show();
    settle();

    // Read by the flooding thread and written by the test, hence atomic.
    std::atomic<bool> stop { false };
    std::thread flood ([&] {
        for (int i = 0; ! stop; ++i)
        {
            // Parameter changes on the unit's port with values running from 0 to 99, so each stays
            // a valid data byte.
            m_backend.inject (2, HexBytes::message (juce::String::formatted ("F0 7D 30 00 01 0F 41 01 14 00 %02X F7", i % 100)));
            // Active sensing on the first port, so two of the four inputs chosen below are under
            // load when they open and close.
            m_backend.inject (0, HexBytes::message ("FE"));
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 300; ++i)
    {
        // Runs through ids 1, 2, 3, 4 over and over, so each choice closes one input and opens
        // another.
        dialog.m_MidiInDevice->setSelectedId (1 + i % 4);
        // Kept short, so that inputs are switched while messages are still coming in.
        settle (1);
    }
    stop = true;
    // Joined before the next check can leave the test: the thread uses locals of this function,
    // and destroying a running std::thread ends the program.
    flood.join();
    ASSERT_TRUE (m_backend.waitUntilDelivered());

    // The loop ended on id 4 (299 % 4 = 3, plus 1), so this is a change and opens the unit's port
    // once more.
    dialog.m_MidiInDevice->setSelectedId (3);
    settle();
    okHandsTheUnitToTheDeviceLink (unit, 45);
}

TEST_F (MidiSetupDialog, KeyboardFocusGoesFromOkToTheInputThenTheOutput)
{
    usePorts ({ "A" }, { "A" });
    auto& dialog = createDialog();
    show();

    auto traverser = dialog.createKeyboardFocusTraverser();
    EXPECT_EQ (dialog.m_MidiInDevice, traverser->getNextComponent (dialog.m_ButtonOK));
    EXPECT_EQ (dialog.m_MidiOutDevice, traverser->getNextComponent (dialog.m_MidiInDevice));
    // The focus starts at OK, and the order then goes on to the input and the output.
    EXPECT_EQ (dialog.m_ButtonOK, traverser->getDefaultComponent (&dialog));

    // None of these keys is consumed, whether or not the dialog acts on it.
    for (auto key : { juce::KeyPress ('m', juce::ModifierKeys::commandModifier, 0), juce::KeyPress (juce::KeyPress::returnKey), escape() })
        EXPECT_FALSE (dialog.keyPressed (key));
}

TEST_F (MidiSetupDialog, PaintsItsBackgroundFrameAndCaptions)
{
    usePorts ({}, {}, -1, -1);
    auto& dialog = createDialog();
    // The probes below are chosen for this size; 318,168 lies close to the lower right corner.
    dialog.setSize (320, 170);
    juce::Image image (juce::Image::ARGB, 320, 170, true);
    {
        juce::Graphics g (image);
        dialog.paint (g);
    }

    struct Probe
    {
        int x, y;
        juce::uint32 argb;
    };
    // The radial centre, the frame at the two ends of its gradient, and the radial edge.
    for (const auto& p : { Probe { 24, 16, 0xffe9e9e9 }, Probe { 1, 1, 0xffafafaf }, Probe { 318, 168, 0xff696969 },
                           Probe { 300, 20, 0xffa1a1a1 } })
    {
        const auto c = image.getPixelAt (p.x, p.y);
        // The expected colours are greys, with red, green and blue equal, so comparing red is
        // enough. The tolerance of 3 allows for rounding in the gradients.
        EXPECT_NEAR ((int) (p.argb >> 16 & 0xff), (int) c.getRed(), 3) << p.x << "," << p.y << " is " << c.toDisplayString (true);
        EXPECT_EQ (255, (int) c.getAlpha());
    }

    // Black text within each caption box, none to the right of it.
    auto darkPixels = [&] (int x, int y, int w, int h) {
        // Counts pixels with a brightness below 0.3. The darkest grey probed, 69 hex, is 105 / 255
        // = 0.41, so frame and background are not taken for text.
        int n = 0;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                n += image.getPixelAt (xx, yy).getBrightness() < 0.3f ? 1 : 0;
        return n;
    };
    // A box of 56 x 24 has 1344 pixels; more than 30 dark ones are enough to show that text was
    // drawn, without tying the test to exact glyphs.
    EXPECT_GT (darkPixels (24, 46, 56, 24), 30);
    EXPECT_GT (darkPixels (24, 80, 56, 24), 30);
    EXPECT_GT (darkPixels (24, 14, 72, 24), 30);
    // The title's box ends at 24 + 72 = 96, so a dark pixel from 100 on would be text running out
    // of it.
    EXPECT_EQ (0, darkPixels (100, 14, 200, 10));
}
