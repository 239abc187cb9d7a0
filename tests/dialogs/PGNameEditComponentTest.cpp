// The program-name strip against the data model, the device program list and
// the virtual ports: renaming, the category, the reloads and the progress of
// both bulk transfers.

#include "DialogFixture.h"

#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "Host.h"
#include "MidiReceiver.h"
#include "NameCode.h"
#include "PGNameEditComponent.h"
#include "ZRLibComponent.h"

#include <functional>
#include <set>
#include <utility>

namespace
{
    // Runs a function for every device-data notification.
    struct NotificationProbe : public juce::ChangeListener
    {
        // The function is moved in and kept as long as the probe. The lambdas passed here capture
        // locals by reference, so a test removes its probe from the broadcaster before those
        // locals go.
        explicit NotificationProbe (std::function<void()> f) : onNotified (std::move (f)) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override { onNotified(); }
        std::function<void()> onNotified;
    };

    // The message the tests expect for a category: the model fills the fourth byte and the
    // category the last one before F7. Model 8 with category 1 gives "F0 7D 30 08 01 0F 41 01 0A
    // 00 01 F7".
    std::string categoryMessage (int model, int category)
    {
        return juce::String::formatted ("F0 7D 30 %02X 01 0F 41 01 0A 00 %02X F7", model, category).toStdString();
    }

    std::string text (juce::TextEditor& editor)
    {
        return editor.getText().toStdString();
    }
}

// Puts a real panel on the device link's notifications. Tests set the data model, drive the
// panel's child controls directly, let the queue run, and then compare the edit buffer, the
// program rows, the changed flags and the messages sent.
class ProgramNamePanel : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        m_panel = std::make_unique<PGNameEditComponent>();
        rx().addChangeListener (m_panel.get());
        // Whatever set-up and the panel's construction sent is dropped, so a test's first
        // takeSent() reports its own messages.
        m_backend.clearLog();
    }

    void TearDown() override
    {
        // The broadcaster holds plain pointers, so the panel is unregistered before it is deleted,
        // and the base tear-down comes last because rx() is still needed here. The null check
        // covers a test that has already deleted the panel.
        if (m_panel != nullptr)
            rx().removeChangeListener (m_panel.get());
        m_panel.reset();
        DialogFixture::TearDown();
    }

    juce::TextEditor& nameBox() { return *m_panel->m_PGNameBox; }
    juce::TextEditor& numEdit() { return *m_panel->m_PGNumEdit; }
    // Item ids are one above the category numbers, since JUCE reserves id 0 for no selection: id 1
    // is "[G]" for category 0, id 2 is "[B]" for category 1.
    juce::ComboBox& category() { return *m_panel->m_ZRCategory; }

    // Reads the name back from the user program list, not from the edit buffer, so a test can tell
    // which of the two was written. Trailing blanks are kept: "QUIET" comes back as ten
    // characters.
    juce::String rowName (int row)
    {
        int codes[NameCode::kNameLength];
        for (int j = 0; j < NameCode::kNameLength; ++j)
            codes[j] = m_lib->m_ListRAM->getProgParam (row, j);
        return NameCode::decode (codes);
    }

    void reload()
    {
        // Calls the panel itself rather than the broadcaster, so no other listener hears of it.
        // The settling afterwards runs whatever the reload posts, such as a category message.
        m_panel->changeListenerCallback (nullptr);
        settle();
    }

    // An empty name field, as if the user had deleted its text.
    void emptyNameField()
    {
        // The second argument makes the editor report the change, so the panel handles it like an
        // edit. The queue runs before the log is cleared, which keeps the effects of emptying the
        // field out of the test's own results.
        nameBox().setText ({}, true);
        settle();
        m_backend.clearLog();
    }

    // Built from the edit buffer as it is at the moment of the call, so it has to be called after
    // the typing whose dump is expected. The model byte is fixed at 00.
    std::string dumpOfEditBuffer()
    {
        return "F0 7D 30 00 01 0F 40 " + editBufHex() + " F7";
    }

    // The probe sees every notification right after the panel has reloaded
    // (the broadcaster calls the listener registered last first).
    void probeAfterEachReload (NotificationProbe& probe)
    {
        // JUCE ignores adding a listener that is already registered. Without this removal the
        // panel would keep its earlier place and be called after the probe, which would then see
        // the fields before the reload.
        rx().removeChangeListener (m_panel.get());
        rx().addChangeListener (&probe);
        rx().addChangeListener (m_panel.get());
    }

    std::unique_ptr<PGNameEditComponent> m_panel;
};

TEST_F (ProgramNamePanel, TypedLettersAreUpperCasedAndOnlyTheEditBufferChanges)
{
    const auto row57 = rowHex (57);
    dc().m_iCurProgNo = 57;
    emptyNameField();

    type (nameBox(), "abc");

    EXPECT_EQ ("ABC", text (nameBox()));
    EXPECT_EQ ("ABC       ", dc().getCurProgName().toStdString());
    // A name code is the ASCII value less 0x20: "A" is 0x41 and becomes 21, a blank becomes 00.
    // The seven zeros are the padding to ten characters.
    EXPECT_EQ ("21 22 23 00 00 00 00 00 00 00", HexBytes::of (dc().getEditBuf(), 10));
    EXPECT_EQ (row57, rowHex (57));
    EXPECT_FALSE (dc().m_bProgChanged[57]);
    EXPECT_EQ ("", takeSent());
}

// Keys come faster than the queue is run (a busy machine, a fast typist): each
// key lands right after the panel's upper-casing of the key before, ahead of
// whatever that upper-casing left queued, and must stay.
TEST_F (ProgramNamePanel, KeysTypedRightAfterTheUpperCasingAreKept)
{
    emptyNameField();
    const juce::String keys ("road test");
    // Refers to itself through a reference held by the queued calls, so it must outlive all of
    // them; the settling below uses them up before the test returns.
    std::function<void (int)> pressFrom = [&] (int i) {
        if (i >= keys.length())
            return;
        nameBox().keyPressed (juce::KeyPress ((int) keys[i], juce::ModifierKeys(), keys[i]));
        // Behind this key's text-changed step, ahead of what that step queues.
        juce::MessageManager::callAsync ([&pressFrom, i] { pressFrom (i + 1); });
    };
    pressFrom (0);
    // Every key posts the next one, which takes a further round: nine characters need nine rounds,
    // and the usual four are left for what the last key causes.
    settle (keys.length() + 4);

    EXPECT_EQ ("ROAD TEST", text (nameBox()));
    EXPECT_EQ ("ROAD TEST ", dc().getCurProgName().toStdString());
}

TEST_F (ProgramNamePanel, AnEleventhCharacterCannotBeTypedAndFocusLossFillsTheFieldToTen)
{
    emptyNameField();
    type (nameBox(), "abcdefghijk");
    EXPECT_EQ ("ABCDEFGHIJ", text (nameBox()));

    emptyNameField();
    type (nameBox(), "ab");
    press (nameBox(), juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ ("AB", text (nameBox())) << "Return pads only the stored name";

    // Called directly, as the panel is in no window here and has no real focus to lose.
    nameBox().focusLost (juce::Component::focusChangedDirectly);
    settle();
    EXPECT_EQ ("AB        ", text (nameBox()));

    // The caret goes behind the padding blanks, so that "c" would be the eleventh character and
    // not an insertion further left.
    nameBox().moveCaretToEnd();
    type (nameBox(), "c");
    EXPECT_EQ ("AB        ", text (nameBox())) << "ten characters, trailing blanks included, take no more";
}

TEST_F (ProgramNamePanel, FocusLossShowsTheStoredNameAndSendsNothing)
{
    dc().m_iCurProgNo = 3;
    const auto row3 = rowHex (3);
    emptyNameField();
    type (nameBox(), "x|z");   // "|" has no name code: stored as a blank

    nameBox().focusLost (juce::Component::focusChangedDirectly);
    settle();

    // The field now shows what was stored, padding included: X, a blank in place of "|", Z and
    // seven more blanks.
    EXPECT_EQ ("X Z       ", text (nameBox()));
    EXPECT_EQ ("X Z       ", dc().getCurProgName().toStdString());
    EXPECT_EQ (row3, rowHex (3));
    EXPECT_EQ ("", takeSent());
}

TEST_F (ProgramNamePanel, ReturnWritesTheRowOfAUserProgramAndAlwaysSendsTheDump)
{
    struct Case
    {
        int curProgNo;
        bool editBufSaved;
        bool rowWritten;
        bool changed;
    };
    // Programs 0 to 199 have a row in the user list, and 199 is the last of them; 250 and 450 lie
    // beyond it, so Return can only send. With program 57 the row is written either way, but the
    // changed flag is raised only while the edit buffer does not count as saved.
    for (const auto& c : { Case { 57, false, true, true }, Case { 57, true, true, false }, Case { 199, false, true, true },
                           Case { 250, false, false, false }, Case { 450, false, false, false } })
    {
        SCOPED_TRACE (juce::String::formatted ("current program %d, edit buffer saved %d", c.curProgNo, (int) c.editBufSaved).toStdString());
        // The cases share one fixture, so flags and rows are put back first; a row renamed by the
        // case before would otherwise pass for one written now.
        std::fill (std::begin (dc().m_bProgChanged), std::end (dc().m_bProgChanged), false);
        setRow (57, SimulatedUnit::makeProgram ("OLD", 1));
        setRow (199, SimulatedUnit::makeProgram ("OLD", 1));
        const auto rowsBefore = rowHex (57) + rowHex (199);
        dc().m_iCurProgNo = c.curProgNo;
        dc().m_bEditBufSaved = c.editBufSaved;
        emptyNameField();

        type (nameBox(), "new name");
        press (nameBox(), juce::KeyPress (juce::KeyPress::returnKey));

        EXPECT_EQ ("NEW NAME  ", dc().getCurProgName().toStdString());
        EXPECT_EQ ("NEW NAME", text (nameBox()));
        EXPECT_EQ (dumpOfEditBuffer(), takeSent());
        if (c.rowWritten)
            EXPECT_EQ ("NEW NAME  ", rowName (c.curProgNo).toStdString());
        else
            EXPECT_EQ (rowsBefore, rowHex (57) + rowHex (199));
        // The comparison covers all 200 flags, so a flag raised for the wrong program fails as
        // well as a missing one.
        for (int p = 0; p < 200; ++p)
            ASSERT_EQ (c.changed && p == c.curProgNo, dc().m_bProgChanged[p]) << "changed flag of program " << p;
    }
}

TEST_F (ProgramNamePanel, ReturnWithoutAnOutputChangesTheDataButSendsNothing)
{
    // Position -1 leaves the device link without an output. Storing the name must not depend on
    // one: the row and its flag change as usual.
    rx().openMIDIOutPort (-1);
    dc().m_iCurProgNo = 8;
    emptyNameField();
    type (nameBox(), "quiet");
    press (nameBox(), juce::KeyPress (juce::KeyPress::returnKey));

    EXPECT_EQ ("QUIET     ", rowName (8).toStdString());
    EXPECT_TRUE (dc().m_bProgChanged[8]);
    EXPECT_EQ ("", takeSent());
}

TEST_F (ProgramNamePanel, ChoosingACategoryStoresItRaisesTheFlagAndSendsItOnce)
{
    dc().m_ucModel = 8;
    dc().m_iCurProgNo = 12;
    // The row starts with a category other than the one chosen below, because an equal one would
    // raise no changed flag.
    m_lib->m_ListRAM->setProgCategory (12, 0);
    // Puts the combo on "[G]" without telling the panel; a notification here would store and send
    // a category before the test begins.
    category().setSelectedId (1, juce::dontSendNotification);

    category().setSelectedId (2);   // "[B]", as the pop-up menu selects it
    settle();

    EXPECT_EQ (1, dc().getEditBuf()[10]);
    EXPECT_EQ (1, m_lib->m_ListRAM->getProgCategory (12));
    EXPECT_TRUE (dc().m_bProgChanged[12]);
    EXPECT_EQ (categoryMessage (8, 1), takeSent());

    // A combo box reports nothing when the id it is given is already selected, so the panel is not
    // called and no second message can follow.
    category().setSelectedId (2);
    settle();
    EXPECT_EQ ("", takeSent()) << "the same choice again changes nothing";
}

TEST_F (ProgramNamePanel, CategoryMessageIsHeldBackOnlyByReceiveAllOrAMissingOutput)
{
    struct Case
    {
        bool rxAll, txAll, output;
        bool sent;
    };
    // A running Receive All suppresses the message and a running Transmit All does not. The last
    // case has no transfer but also no output, so nothing can go out.
    for (const auto& c : { Case { false, false, true, true }, Case { true, false, true, false },
                           Case { false, true, true, true }, Case { false, false, false, false } })
    {
        SCOPED_TRACE (juce::String::formatted ("receive %d, transmit %d, output %d", (int) c.rxAll, (int) c.txAll, (int) c.output).toStdString());
        rx().openMIDIOutPort (c.output ? 0 : -1);
        rx().m_bRxAll = c.rxAll;
        rx().m_bTxAll = c.txAll;
        dc().m_iCurProgNo = 30;
        dc().m_bEditBufSaved = c.rxAll || c.txAll;   // as both transfers run
        dc().m_bProgChanged[30] = false;
        m_lib->m_ListRAM->setProgCategory (30, 0);
        // Silently back to category 0, in the row and in the combo, so that choosing id 3 is a
        // real change in every case.
        category().setSelectedId (1, juce::dontSendNotification);
        m_backend.clearLog();

        category().setSelectedId (3);
        settle();

        EXPECT_EQ (2, m_lib->m_ListRAM->getProgCategory (30)) << "the row follows in every case";
        EXPECT_EQ (2, dc().getEditBuf()[10]);
        // The flag follows the saved state and not the sending: it is raised in the first and last
        // cases, where no transfer runs, even though the last one sends nothing.
        EXPECT_EQ (! dc().m_bEditBufSaved, dc().m_bProgChanged[30]);
        EXPECT_EQ (c.sent ? categoryMessage (0, 2) : std::string(), takeSent());
    }
}

TEST_F (ProgramNamePanel, ReloadShowsProgressDuringTransfersAndTheProgramOtherwise)
{
    struct Case
    {
        bool rxAll, txAll, editBufSaved;
        int transferIndex;
        const char* number;
        const char* name;
    };
    // With both transfer flags set the receive text wins. Without a transfer, the program is
    // loaded only while the edit buffer does not count as saved; in the last case the fields keep
    // what they showed.
    for (const auto& c : { Case { true, false, true, 57, "057", "RECEIVED..." },
                           Case { false, true, true, 5, "005", "TRANSMIT..." },
                           Case { true, true, true, 199, "199", "RECEIVED..." },
                           Case { false, false, false, 0, "123", "INIT SOUND" },
                           Case { false, false, true, 0, "777", "UNTOUCHED" } })
    {
        SCOPED_TRACE (c.name);
        // Marker values that no reload in these cases produces, so a field left alone can be told
        // from one rewritten. They are set without notification, which keeps them out of the data
        // model.
        numEdit().setText ("777", false);
        nameBox().setText ("UNTOUCHED", false);
        category().setSelectedId (3, juce::dontSendNotification);
        settle();
        m_backend.clearLog();
        std::copy (dc().getInitProgData(), dc().getInitProgData() + 32, dc().getEditBuf());
        rx().m_bRxAll = c.rxAll;
        rx().m_bTxAll = c.txAll;
        rx().m_iTransferIndex = c.transferIndex;
        dc().m_bEditBufSaved = c.editBufSaved;
        // Selected and current number differ on purpose: the strip must show 123, not 250.
        dc().m_iSelProgNo = 123;
        dc().m_iCurProgNo = 250;

        reload();

        EXPECT_EQ (c.number, text (numEdit()));
        EXPECT_EQ (c.name, nameBox().getText().trimEnd().toStdString());
        const bool loads = ! c.rxAll && ! c.txAll && ! c.editBufSaved;
        // The initial program has category 0, so loading it moves the selection from id 3 to id 1.
        // That change is what sends the category message expected next.
        EXPECT_EQ (loads ? 1 : 3, category().getSelectedId());
        EXPECT_EQ (loads ? categoryMessage (0, 0) : std::string(), takeSent());
    }
}

TEST_F (ProgramNamePanel, ReloadSendsTheCategoryBackOnlyWhenItChangesTheSelection)
{
    dc().m_iCurProgNo = 40;
    dc().getEditBuf()[10] = 1;
    // The first reload brings the selection to category 1. Its message and flag are cleared, so
    // the second reload below starts with selection and edit buffer in agreement.
    reload();
    m_backend.clearLog();
    dc().m_bProgChanged[40] = false;

    reload();   // the same category
    EXPECT_EQ ("", takeSent());
    EXPECT_FALSE (dc().m_bProgChanged[40]);

    struct Case
    {
        int rowCategory;
        bool changed;
    };
    // In both cases the selection moves from id 1 to id 3 and category 2 is sent. A row already at
    // 2 stays unflagged, while a row at 0 is rewritten to 2 and flagged.
    for (const auto& c : { Case { 2, false }, Case { 0, true } })
    {
        SCOPED_TRACE (c.rowCategory);
        category().setSelectedId (1, juce::dontSendNotification);
        m_lib->m_ListRAM->setProgCategory (40, c.rowCategory);
        dc().m_bProgChanged[40] = false;
        dc().getEditBuf()[10] = 2;   // the unit changed the category itself
        reload();

        EXPECT_EQ (categoryMessage (0, 2), takeSent());
        EXPECT_EQ (2, m_lib->m_ListRAM->getProgCategory (40));
        EXPECT_EQ (c.changed, dc().m_bProgChanged[40]) << "raised only when the row's category differed";
    }
}

// The unit selects program 5, a "[B]" program, then program 7, a "[G]" one,
// whose message is queued ahead of what the reload for program 5 leaves
// behind. Each category goes out while its own program is current: program 7
// keeps "[G]", gets no changed flag, and "[B]" is not sent for it.
TEST_F (ProgramNamePanel, AReloadsCategoryGoesToItsOwnProgramWhenTheUnitChangesProgramAgainAtOnce)
{
    auto withCategory = [] (const char* name, int category)
    {
        auto p = SimulatedUnit::makeProgram (name, 3);
        // The ten name codes take bytes 0 to 9 of a program, and the category follows at byte 10.
        p[10] = (juce::uint8) category;
        return p;
    };
    setRow (5, withCategory ("BASS", 1));
    setRow (7, withCategory ("GUITAR", 0));
    dc().m_iCurProgNo = 0;
    reload();
    // The sequence has to start at "[G]": then program 5 changes the selection to "[B]" and
    // program 7 changes it back, which gives exactly one message for each.
    ASSERT_EQ ("[G]", category().getText().toStdString());
    for (int p : { 5, 7 })
        dc().m_bProgChanged[p] = false;

    juce::StringArray sent;   // each message with the program current when it went out
    // The current program is read at the moment of sending, which ties a message to its program.
    // The hook refers to the local list, so it is taken off again before the test ends.
    m_backend.onSent = [&] (int, const juce::MidiMessage& m)
    {
        sent.add (juce::String (dc().m_iCurProgNo) + ": " + HexBytes::of (m));
    };

    // Program 7 arrives while the loop is busy with the reload for program 5,
    // so its handling is queued ahead of whatever that reload leaves behind.
    bool arrived = false;
    NotificationProbe unitChangesAgain ([&] {
        // Program 7's own notification comes through here too. Without this guard it would inject
        // the same program change again.
        if (std::exchange (arrived, true))
            return;
        EXPECT_EQ (1, m_backend.inject (0, HexBytes::message ("C0 07")));
        // Waits until the input has taken the message, so that it is queued before the panel
        // starts its reload for program 5.
        EXPECT_TRUE (m_backend.waitUntilDelivered());
    });
    rx().addChangeListener (&unitChangesAgain);   // heard before the panel, which was registered first
    deliver ("C0 05");
    settle();
    rx().removeChangeListener (&unitChangesAgain);
    m_backend.onSent = nullptr;

    EXPECT_EQ (7, dc().m_iCurProgNo);
    // Category 1 here, or in the edit buffer, would mean that program 5's late category had been
    // stored under program 7.
    EXPECT_EQ (0, m_lib->m_ListRAM->getProgCategory (7));
    EXPECT_EQ (0, dc().getEditBuf()[10]);
    EXPECT_FALSE (dc().m_bProgChanged[7]);
    EXPECT_FALSE (dc().m_bProgChanged[5]);
    EXPECT_EQ ("[G]", category().getText().toStdString());
    // The order matters as well: "[B]" with program 5 still current, then "[G]" with program 7.
    EXPECT_EQ ("5: " + categoryMessage (0, 1) + "\n7: " + categoryMessage (0, 0), sent.joinIntoString ("\n").toStdString())
        << "each reload sends its own program's category back";
}

// The strip shows program 5; the user selects the name and types "N", and the
// unit's program change to 7 is handled before the field's text report runs.
// The "N" was typed for program 5: it reaches neither program 7's edit buffer
// nor its row, also not by a Return that was still queued with it.
TEST_F (ProgramNamePanel, ATypedNamesLateReportStaysWithItsProgram)
{
    for (bool withReturn : { false, true })
    {
        SCOPED_TRACE (withReturn ? "with Return" : "text only");
        for (int p : { 5, 7 })
        {
            setRow (p, SimulatedUnit::makeProgram (juce::String::formatted ("ROW %03d", p), p));
            dc().m_bProgChanged[p] = false;
        }
        deliver ("C0 05");
        settle();
        ASSERT_EQ ("005 ROW 005", (numEdit().getText() + " " + nameBox().getText().trimEnd()).toStdString());
        m_backend.clearLog();

        // With the whole name selected, the one key replaces it, so a report that was wrongly
        // accepted would show as a program named "N".
        nameBox().selectAll();
        // The key goes straight to the editor. The fixture's type() runs the queue after every
        // character, and the report would then be handled before program 7 arrives.
        nameBox().keyPressed (juce::KeyPress ('n', juce::ModifierKeys(), 'n'));
        if (withReturn)
            nameBox().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        deliver ("C0 07");   // ahead of the reports the keys left queued
        settle();

        EXPECT_EQ (7, dc().m_iCurProgNo);
        EXPECT_EQ ("ROW 007   ", dc().getCurProgName().toStdString());
        EXPECT_EQ ("ROW 007   ", text (nameBox()));
        EXPECT_EQ ("007", text (numEdit()));
        EXPECT_EQ ("ROW 007", rowName (7).trimEnd().toStdString());
        EXPECT_FALSE (dc().m_bProgChanged[7]);
        // The half-typed name is dropped altogether: it is not written to its own program's row
        // afterwards either.
        EXPECT_EQ ("ROW 005", rowName (5).trimEnd().toStdString());
        EXPECT_EQ ("", takeSent());

        // Typed now, the name belongs to program 7.
        nameBox().selectAll();
        type (nameBox(), "lead");
        press (nameBox(), juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_EQ ("LEAD", rowName (7).trimEnd().toStdString());
        // The earlier late report must not leave the panel ignoring edits; a name typed after the
        // change is stored and flagged as usual.
        EXPECT_TRUE (dc().m_bProgChanged[7]);
    }
}

TEST_F (ProgramNamePanel, ACategoryWithoutAnItemLeavesTheSelectionAndSendsNothing)
{
    dc().m_iCurProgNo = 9;
    category().setSelectedId (2, juce::dontSendNotification);
    m_lib->m_ListRAM->setProgCategory (9, 1);
    // No item of the combo stands for category 5. The row gets a different value, 1, so that a
    // write of 5, or of the shown category, to the wrong place can be noticed.
    dc().getEditBuf()[10] = 5;

    reload();

    EXPECT_EQ (2, category().getSelectedId());
    EXPECT_EQ ("[B]", category().getText().toStdString());
    // The value the combo cannot show stays in the edit buffer; the reload does not replace it
    // with the category still on display.
    EXPECT_EQ (5, dc().getEditBuf()[10]);
    EXPECT_EQ (1, m_lib->m_ListRAM->getProgCategory (9));
    EXPECT_EQ ("", takeSent());
}

TEST_F (ProgramNamePanel, TheFirstProgramPickedNotificationLoadsTheInitialProgram)
{
    // With nothing selected, even category 0 is a change of selection, which is why the first load
    // sends a category message.
    ASSERT_EQ (0, category().getSelectedId()) << "nothing is selected after construction";
    EXPECT_EQ (" TALISMA ", text (nameBox()));

    // The fixture registers the panel with rx() alone, so this notification arrives through the
    // panel's own registration. Change messages are delivered from the queue, hence the settling.
    Host::getInstance()->m_pProgPickBroadcaster->sendChangeMessage();
    settle();

    EXPECT_EQ ("000", text (numEdit()));
    EXPECT_EQ ("INIT SOUND", text (nameBox()));
    EXPECT_EQ ("[G]", category().getText().toStdString());
    EXPECT_EQ (categoryMessage (0, 0), takeSent());
}

TEST_F (ProgramNamePanel, APickInTheFactoryListKeepsTheSelectedNumber)
{
    dc().m_iSelProgNo = 17;
    reload();
    m_backend.clearLog();

    // Factory program 0 as a pick loads it: into the edit buffer, then the notification.
    int factory[32];
    for (int j = 0; j < 32; ++j)
        factory[j] = m_lib->m_ListROM->getProgParam (0, j);
    for (int j = 0; j < 32; ++j)
        dc().getEditBuf()[j] = (unsigned char) factory[j];
    // 200 is the first number after the user programs 0 to 199. The field has to go on showing the
    // selected number, 17.
    dc().m_iCurProgNo = 200;
    Host::getInstance()->m_pProgPickBroadcaster->sendChangeMessage();
    settle();

    EXPECT_EQ ("017", text (numEdit()));
    EXPECT_EQ (NameCode::decode (factory).toStdString(), text (nameBox()));
}

TEST_F (ProgramNamePanel, KeysGoOnToTheParentAndNoNotificationReachesADeletedPanel)
{
    // False tells JUCE that the key was not used, so it is offered to the parent component next;
    // this holds for shortcuts, Escape, Return and plain letters.
    for (auto key : { juce::KeyPress ('x', juce::ModifierKeys::commandModifier, 0), juce::KeyPress (juce::KeyPress::escapeKey),
                      juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress ('a', {}, 'a') })
        EXPECT_FALSE (m_panel->keyPressed (key));

    // This registration was made by the fixture and is undone here. The one with the pick
    // broadcaster is the panel's own and has to end with its deletion.
    rx().removeChangeListener (m_panel.get());
    m_panel.reset();
    Host::getInstance()->m_pProgPickBroadcaster->sendChangeMessage();
    settle();   // a listener left registered would be called on freed memory here
}

TEST_F (ProgramNamePanel, ProgressDuringReceiveAllFromTheUnit)
{
    auto& unit = attachUnit ({ SimulatedUnit::kLumo, 0, 1, 0, 5 });
    for (int p = 0; p < 200; ++p)
        unit.setUserProgram (p, SimulatedUnit::makeProgram (juce::String::formatted ("P%03d", p), p + 1));

    std::set<int> shownDuring;
    juce::StringArray wrong;
    // Mismatches are collected and reported together at the end, so a fault in the progress text
    // appears once with all its values instead of as a failure for every notification.
    NotificationProbe probe ([&] {
        if (! rx().m_bRxAll)
            return;
        const auto expected = juce::String::formatted ("%03d", rx().m_iTransferIndex);
        if (numEdit().getText() != expected || nameBox().getText() != "RECEIVED...")
            wrong.add (numEdit().getText() + " " + nameBox().getText() + ", expected " + expected);
        shownDuring.insert (numEdit().getText().getIntValue());
    });
    probeAfterEachReload (probe);

    // What the MIDI Setup dialog's OK does.
    rx().openMIDIInPort (0);
    rx().openMIDIOutPort (0);
    rx().sendDevInqRequest();
    // The receive flag is also down before the transfer begins, so its being down proves nothing
    // alone. The connection and at least one progress number seen show that the transfer really
    // ran.
    ASSERT_TRUE (pumpUntil ([&] { return dc().m_bConnected && ! rx().m_bRxAll && ! shownDuring.empty(); }, 30000));
    rx().removeChangeListener (&probe);

    EXPECT_TRUE (wrong.isEmpty()) << wrong.joinIntoString ("\n");
    // JUCE merges change messages that are still pending, so not every one of the 200 numbers need
    // be shown; two different ones prove that the display moves.
    EXPECT_GE (shownDuring.size(), 2u) << "the number follows the transfer";
    for (int p = 0; p < 200; ++p)
        ASSERT_EQ (hexOf (unit.getUserProgram (p)), rowHex (p)) << "row " << p;
}

TEST_F (ProgramNamePanel, ProgressDuringTransmitAllShowsTheProgramLastWritten)
{
    auto& unit = attachUnit ({ SimulatedUnit::kLumo, 0, 1, 0, 30 });
    // Program 3 is sent by hand below; 150 and 160 are left for the transfer to find. The wide
    // gaps show that unchanged programs are passed over.
    for (int p : { 3, 150, 160 })
    {
        setRow (p, SimulatedUnit::makeProgram ("CHANGED", p));
        dc().m_bProgChanged[p] = true;
    }

    juce::StringArray wrong;
    std::set<juce::String> shown;
    NotificationProbe probe ([&] {
        if (! rx().m_bTxAll)
            return;
        const auto shownText = numEdit().getText() + " " + nameBox().getText();
        shown.insert (shownText);
        if (shownText != juce::String::formatted ("%03d TRANSMIT...", rx().m_iTransferIndex))
            wrong.add (shownText + " while program " + juce::String (rx().m_iTransferIndex) + " was last sent");
    });
    probeAfterEachReload (probe);

    // As the command starts the changed-only variant.
    dc().PushEditBuf();
    rx().m_bTxAll = true;
    rx().m_bTxChangedOnly = true;
    rx().m_iTransferIndex = 3;
    rx().sendProgWrite (3);
    // The first program is already written, so its flag is lowered and 150 is the next one marked.
    dc().m_bProgChanged[3] = false;
    // Called directly, so the panel shows "003" at once while the probe hears nothing; this is why
    // 003 is absent from the texts accepted below.
    m_panel->changeListenerCallback (nullptr);
    EXPECT_EQ ("003", text (numEdit()));
    EXPECT_EQ ("TRANSMIT...", text (nameBox()));

    ASSERT_TRUE (pumpUntil ([&] { return ! rx().m_bTxAll; }));
    rx().removeChangeListener (&probe);

    EXPECT_TRUE (wrong.isEmpty()) << wrong.joinIntoString ("\n");
    EXPECT_FALSE (shown.empty());
    // Numbers in between would mean that unchanged programs were sent or displayed. Either text
    // may be missing, as pending notifications can merge.
    for (auto& t : shown)
        EXPECT_TRUE (t == "150 TRANSMIT..." || t == "160 TRANSMIT...") << t.toStdString();
    // 160 is the last program marked, so its arrival in the unit shows that the transfer went
    // through to its end.
    EXPECT_EQ (hexOf (SimulatedUnit::makeProgram ("CHANGED", 160)), hexOf (unit.getUserProgram (160)));
}
