// The command table: texts, keys and the active rules in the states that
// matter, dispatch by id, the clipboard commands on the active list and the
// two dialog commands.

#include "CommandFixture.h"

#include "ActionManager.h"
#include "CAboutDialogComponent.h"
#include "CMidiSetupComponent.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "MenuBarManager.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

namespace
{
    struct Row
    {
        int id;
        const char* shortName;
        const char* description;
        const char* category;
        const char* key;   // the default key's description, "" for none
    };

    const Row table[] = {
        { 0x100, "Open File...",             "Open .zlf File",        "File",   "ctrl + O" },
        { 0x101, "Save As...",               "Save .zlf File",        "File",   "ctrl + S" },
        { 0x102, "Close File(s)",            "Close .zlf File",       "File",   "" },
        { 0x103, "Write Current Program...", "Write Current Program", "File",   "" },
        { 0x104, "Transmit All Programs...", "Tx to ZRlumo",          "File",   "" },
        { 0x105, "Receive All Programs...",  "Rx from ZRlumo",        "File",   "" },
        { 0x200, "Cut",                      "Cut Selection(s)",      "Edit",   "ctrl + X" },
        { 0x201, "Clear",                    "Clear Selection(s)",    "Edit",   "ctrl + D" },
        { 0x202, "Copy",                     "Copy Selection(s)",     "Edit",   "ctrl + C" },
        { 0x203, "Paste",                    "Paste Clipboard",       "Edit",   "ctrl + V" },
        { 0x204, "Insert",                   "Insert Clipboard",      "Edit",   "ctrl + I" },
        { 0x400, "MIDI Setup...",            "Open MIDI Setup",       "Option", "" },
        { 0x401, "About",                    "Open About Dialog",     "Option", "" },
    };

    // The active flags of the 13 commands in table order, as a string of 0 and 1.
    std::string activeOf (ActionManager& actions)
    {
        std::string flags;
        for (const auto& row : table)
        {
            juce::ApplicationCommandInfo info (row.id);
            actions.getCommandInfo (row.id, info);
            flags += (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0 ? '1' : '0';
        }
        return flags;
    }

    void paintSelectedRow (juce::TableListBoxModel& list, int row)
    {
        juce::Image image (juce::Image::ARGB, 100, 14, true);
        juce::Graphics g (image);
        list.paintRowBackground (g, row, 100, 14, true);
    }
}

class Commands : public CommandFixture
{
protected:
    juce::String nameOf (int row) { return m_lib->m_ListRAM->getCellText (row, 3).trimEnd(); }
};

TEST_F (Commands, TableTextsCategoriesAndKeys)
{
    juce::Array<juce::CommandID> ids;
    m_actions->getAllCommands (ids);
    ASSERT_EQ ((int) std::size (table), ids.size());

    for (int i = 0; i < ids.size(); ++i)
    {
        const auto& row = table[i];
        SCOPED_TRACE (row.shortName);
        EXPECT_EQ (row.id, ids[i]);

        const auto info = infoOf (row.id);
        EXPECT_EQ (juce::String (row.shortName), info.shortName);
        EXPECT_EQ (juce::String (row.description), info.description);
        EXPECT_EQ (juce::String (row.category), info.categoryName);

        const juce::String key (row.key);
        if (key.isEmpty())
        {
            EXPECT_TRUE (info.defaultKeypresses.isEmpty());
        }
        else
        {
            ASSERT_EQ (1, info.defaultKeypresses.size());
            const auto& press = info.defaultKeypresses.getReference (0);
            EXPECT_EQ (juce::ModifierKeys (juce::ModifierKeys::commandModifier), press.getModifiers());
            EXPECT_EQ (key, press.getTextDescription());
        }

        // The keys as the command manager registered them.
        const auto registered = m_commands->getKeyMappings()->getKeyPressesAssignedToCommand (row.id);
        EXPECT_EQ (key.isEmpty() ? 0 : 1, registered.size());
    }
}

TEST_F (Commands, ActiveRulesInTheStatesThatMatter)
{
    auto& list = *m_lib->m_ListRAM;
    //                 Open Save Close Write Tx Rx  Cut Clear Copy Paste Insert Midi About
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        const char* active;
    };
    const Case cases[] = {
        { "not connected, librarian page, nothing selected", [] {},                       "1110000000011" },
        { "connected",                 [this] { dc().m_bConnected = true; },               "1110110000011" },
        { "editor page",               [this] { dc().m_iCurPage = 1; },                    "1111110000011" },
        // A transfer owns the rows: no write, no edit, even on the editor page.
        { "receiving",                 [this] { rx().m_bRxAll = true; },                   "1110000000001" },
        { "transmitting",              [this] { rx().m_bRxAll = false; rx().m_bTxAll = true; }, "1110000000001" },
        { "transfer over, librarian page", [this] { rx().m_bTxAll = false; dc().m_iCurPage = 0; }, "1110110000011" },
        { "a device row painted selected", [&] { list.selectRow (5); paintSelectedRow (list, 5); }, "1110111110011" },
        { "clipboard filled",          [&] { list.Copy(); },                               "1110111111111" },
        { "last selected row beyond 199", [&] { list.Add(); list.selectRow (200); },       "1110110010011" },
    };

    for (const auto& c : cases)
    {
        c.arrange();
        EXPECT_EQ (std::string (c.active), activeOf (*m_actions)) << c.what;
    }
}

TEST_F (Commands, BeforeMenuEnableOnlyARunningTransferBlocksItsCommands)
{
    // As the main component registers them: no lists, no dialogs, the flag still down.
    ActionManager fresh;
    EXPECT_EQ ("1111111111111", activeOf (fresh));

    // Write, both transfers and the edits of rows; Copy, the file commands and the dialogs stay.
    rx().m_bTxAll = true;
    EXPECT_EQ ("1110000010011", activeOf (fresh));
    rx().m_bTxAll = false;
    rx().m_bRxAll = true;
    EXPECT_EQ ("1110000010011", activeOf (fresh));
}

TEST_F (Commands, CopyAndPasteEnabledFromTheFactoryList)
{
    auto& rom = *m_lib->m_ListROM;
    auto& ram = *m_lib->m_ListRAM;
    // Copy Paste Insert, all off with nothing selected anywhere.
    auto copyPasteInsert = [this] { return activeOf (*m_actions).substr (8, 3); };
    EXPECT_EQ ("000", copyPasteInsert());

    rom.selectRow (3);
    paintSelectedRow (rom, 3);
    EXPECT_EQ ("100", copyPasteInsert());

    rom.Copy();
    EXPECT_EQ ("111", copyPasteInsert());   // the device list has no selection: its last row counts as -1

    // Copy stays active once a selection was shown.
    rom.deselectAllRows();
    ram.deselectAllRows();
    EXPECT_EQ ("111", copyPasteInsert());
}

TEST_F (Commands, PerformByIdAndUnknownIds)
{
    dc().m_iCurPage = 1;
    dc().m_iSelProgNo = 12;
    answer ({ 1 });   // Cancel the write question
    EXPECT_TRUE (m_actions->perform (juce::ApplicationCommandTarget::InvocationInfo (0x103)));
    EXPECT_EQ (std::vector<std::string> { "Write: | Write current program to 012\nAre you sure? |  OK  | Cancel" },
               takePrompts());

    const auto before = state();
    const auto rowsBefore = rowHex (0) + rowHex (199);
    for (int id : { 0, 0x99, 0x106, 0x205, 0x402, 0x1001, -1 })
        EXPECT_FALSE (m_actions->perform (juce::ApplicationCommandTarget::InvocationInfo (id))) << id;
    EXPECT_EQ (before, state());
    EXPECT_EQ (rowsBefore, rowHex (0) + rowHex (199));
    EXPECT_TRUE (takePrompts().empty());
    EXPECT_TRUE (m_dialogs.empty());
    EXPECT_EQ ("", takeLog());
}

// An inactive command is not carried out by its key; an active one is, the same as from the menu.
TEST_F (Commands, KeysCarryOutActiveCommandsOnly)
{
    auto& ram = *m_lib->m_ListRAM;
    auto* keys = m_commands->getKeyMappings();
    auto key = [&] (char c) { return juce::KeyPress (c, juce::ModifierKeys::commandModifier, 0); };

    for (int r = 0; r < 200; ++r)
        ram.setDispProgName (r, juce::String::formatted ("R%03d", r));

    // Nothing copied yet: Ctrl+V is inactive and not carried out.
    ram.selectRow (10);
    paintSelectedRow (ram, 10);
    EXPECT_FALSE (keys->keyPressed (key ('V'), nullptr));
    EXPECT_EQ (juce::String ("R010"), nameOf (10));

    // Ctrl+C then Ctrl+V: row 10 copied over row 20.
    EXPECT_TRUE (keys->keyPressed (key ('C'), nullptr));
    ram.selectRow (20);
    EXPECT_TRUE (keys->keyPressed (key ('V'), nullptr));
    EXPECT_EQ (juce::String ("R010"), nameOf (20));
    EXPECT_TRUE (takePrompts().empty());   // it fitted: no question

    // The same command from the menu: Paste (0x203) over row 30.
    ram.selectRow (30);
    ASSERT_TRUE (invoke (0x203));
    EXPECT_EQ (juce::String ("R010"), nameOf (30));

    // Ctrl+X removes the selected row; Ctrl+I inserts the clipboard; Ctrl+D clears.
    ram.selectRow (40);
    EXPECT_TRUE (keys->keyPressed (key ('X'), nullptr));
    EXPECT_EQ (juce::String ("R041"), nameOf (40));
    EXPECT_TRUE (keys->keyPressed (key ('I'), nullptr));
    EXPECT_EQ (juce::String ("R040"), nameOf (40));
    EXPECT_EQ (juce::String ("R041"), nameOf (41));
    ram.selectRow (50);
    EXPECT_TRUE (keys->keyPressed (key ('D'), nullptr));
    EXPECT_NE (juce::String ("R050"), nameOf (50));
    EXPECT_TRUE (dc().m_bProgChanged[50]);
}

TEST_F (Commands, ClipboardCommandsActOnTheActiveList)
{
    auto& ram = *m_lib->m_ListRAM;
    auto& rom = *m_lib->m_ListROM;
    for (int r = 0; r < 200; ++r)
        ram.setDispProgName (r, juce::String::formatted ("R%03d", r));

    // The factory list active: Clear does nothing, Cut copies and warns, Paste and Insert only warn.
    dc().m_iActiveList = 1;
    rom.selectRow (7);
    ram.selectRow (3);
    const auto factoryName = rom.getDispProgName (7);
    m_actions->executeClear();
    EXPECT_EQ (juce::String ("R003"), nameOf (3));
    EXPECT_EQ (0, dc().getNumRowsClipBoard());

    m_actions->executeCut();
    ASSERT_EQ (1, dc().getNumRowsClipBoard());
    EXPECT_EQ (factoryName, dc().m_aClipBoard[0]->getDispProgName());
    m_actions->executePaste();
    m_actions->executeInsert();
    EXPECT_EQ ((std::vector<std::string> { "Warning: | Illegal Command. |   OK  ",
                                           "Warning: | Cannot paste on the ROM Area. |   OK  ",
                                           "Warning: | Cannot paste on the ROM Area. |   OK  " }),
               takePrompts());
    EXPECT_EQ (juce::String ("R003"), nameOf (3));
    EXPECT_EQ (400, rom.getNumRows() + ram.getNumRows());

    // The device list active: Copy there.
    dc().m_iActiveList = 0;
    ram.deselectAllRows();
    ram.selectRangeOfRows (198, 199);
    m_actions->executeCopy();
    ASSERT_EQ (2, dc().getNumRowsClipBoard());
    EXPECT_EQ (juce::String ("R198"), dc().m_aClipBoard[0]->getDispProgName().trimEnd());
}

// The keys go to the list that has the keyboard focus, so the clipboard keys
// act on it too: device row 10 clicked, Tab to the factory list, Down there,
// then Ctrl+C and Ctrl+D; Shift+Tab back, Down, Ctrl+D.
TEST_F (Commands, TheListThatTakesTheKeyboardFocusIsTheOneTheClipboardKeysActOn)
{
    auto& ram = *m_lib->m_ListRAM;
    auto& rom = *m_lib->m_ListROM;
    auto* keys = m_commands->getKeyMappings();
    auto command = [] (char c) { return juce::KeyPress (c, juce::ModifierKeys::commandModifier, 0); };
    auto down = [] (juce::TableListBox& list, juce::int64& lastKeyTime)
    {
        lastKeyTime = 0;
        list.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    };
    for (int r = 0; r < 200; ++r)
        ram.setDispProgName (r, juce::String::formatted ("R%03d", r));

    // A click on device row 10: the list takes the focus, the row is picked.
    ram.focusGained (juce::Component::focusChangedByMouseClick);
    ram.selectRow (10);
    ram.cellClicked (10, 3, juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f,
                                              0.0f, 0.0f, 0.0f, &ram, &ram, juce::Time(), {}, juce::Time(), 1, false));
    paintSelectedRow (ram, 10);
    ASSERT_EQ (0, dc().m_iActiveList);

    rom.focusGained (juce::Component::focusChangedByTabKey);
    EXPECT_EQ (1, dc().m_iActiveList);
    EXPECT_EQ (0, ram.getNumSelectedRows()) << "as a click on the factory list, the device list is deselected";
    down (rom, rom.m_lLastKeyTime);
    ASSERT_EQ (0, rom.getLastRowSelected());

    EXPECT_TRUE (keys->keyPressed (command ('C'), nullptr));
    ASSERT_EQ (1, dc().getNumRowsClipBoard());
    EXPECT_EQ (rom.getDispProgName (0), dc().m_aClipBoard[0]->getDispProgName()) << "the factory row shown selected";
    EXPECT_EQ (200, dc().m_aClipBoard[0]->m_iProgNo);
    keys->keyPressed (command ('D'), nullptr);
    EXPECT_EQ (juce::String ("R010"), nameOf (10)) << "a row the user is not looking at stays as it was";
    EXPECT_FALSE (dc().m_bProgChanged[10]);

    // Back to the device list: its own rows again. A focus it already has changes nothing.
    ram.focusGained (juce::Component::focusChangedByTabKey);
    EXPECT_EQ (0, dc().m_iActiveList);
    EXPECT_EQ (0, rom.getNumSelectedRows());
    down (ram, ram.m_lLastKeyTime);
    ASSERT_EQ (0, ram.getLastRowSelected());
    rom.selectRow (5);   // as the unit's program change to 205 shows it
    ram.focusGained (juce::Component::focusChangedDirectly);
    EXPECT_EQ (5, rom.getLastRowSelected()) << "the list was active already";
    EXPECT_TRUE (keys->keyPressed (command ('D'), nullptr));
    EXPECT_EQ (juce::String ("INIT SOUND"), nameOf (0));
    EXPECT_EQ (juce::String ("R010"), nameOf (10));
}

TEST_F (Commands, PasteThatDoesNotFitAsksFirst)
{
    auto& ram = *m_lib->m_ListRAM;
    for (int r = 0; r < 200; ++r)
        ram.setDispProgName (r, juce::String::formatted ("R%03d", r));
    ram.selectRangeOfRows (10, 12);
    ram.Copy();

    // Three records from row 198 on: only two fit.
    ram.selectRow (198);
    answer ({ 1 });   // Cancel
    m_actions->executePaste();
    EXPECT_EQ (std::vector<std::string> { "Warning: | Some Program(s) can't paste. Paste Anyway? |   OK   | Cancel" },
               takePrompts());
    EXPECT_EQ (juce::String ("R198"), nameOf (198));

    answer ({ 0 });   // OK: what fits is pasted
    m_actions->executePaste();
    EXPECT_EQ (1u, takePrompts().size());
    EXPECT_EQ (juce::String ("R010"), nameOf (198));
    EXPECT_EQ (juce::String ("R011"), nameOf (199));
    EXPECT_EQ (200, ram.getNumRows());

    // Room enough: no question.
    ram.selectRow (100);
    m_actions->executePaste();
    EXPECT_TRUE (takePrompts().empty());
    EXPECT_EQ (juce::String ("R012"), nameOf (102));
}

TEST_F (Commands, WithoutListsTheClipboardCommandsDoNothing)
{
    ActionManager bare;
    auto& ram = *m_lib->m_ListRAM;
    ram.selectRow (4);
    ram.Copy();
    for (int active : { 0, 1 })
    {
        dc().m_iActiveList = active;
        bare.executeCut();
        bare.executeClear();
        bare.executeCopy();
        bare.executePaste();
        bare.executeInsert();
    }
    EXPECT_EQ (200, ram.getNumRows());
    EXPECT_TRUE (takePrompts().empty());
    EXPECT_FALSE (dc().m_bProgChanged[4]);
}

TEST_F (Commands, EachDialogHidesTheOtherAndIsShownModalInTheMiddle)
{
    juce::Component main;
    main.setSize (800, 578);
    CMidiSetupComponent setup;
    CAboutDialogComponent about;
    main.addChildComponent (about);
    main.addChildComponent (setup);
    about.setSize (480, 200);
    setup.setSize (320, 168);
    m_actions->setMidiSetupComponent (&setup);
    m_actions->setAboutDialogComponent (&about);

    ASSERT_TRUE (invoke (0x400));
    EXPECT_TRUE (setup.isVisible());
    EXPECT_TRUE (setup.isCurrentlyModal());
    EXPECT_EQ (juce::Rectangle<int> (240, 205, 320, 168), setup.getBounds());

    ASSERT_TRUE (invoke (0x401));
    EXPECT_FALSE (setup.isVisible());
    EXPECT_FALSE (setup.isCurrentlyModal (false));
    EXPECT_TRUE (about.isVisible());
    EXPECT_TRUE (about.isCurrentlyModal());
    EXPECT_EQ (juce::Rectangle<int> (160, 189, 480, 200), about.getBounds());

    m_actions->OpenMidiSetupDialog();
    EXPECT_FALSE (about.isVisible());
    EXPECT_FALSE (about.isCurrentlyModal (false));
    EXPECT_TRUE (setup.isCurrentlyModal());
    EXPECT_EQ (1, juce::ModalComponentManager::getInstance()->getNumModalComponents());

    setup.exitModalState (0);
    setup.setVisible (false);
    m_actions->setMidiSetupComponent (nullptr);
    m_actions->setAboutDialogComponent (nullptr);
    m_actions->OpenMidiSetupDialog();   // nothing to show
    m_actions->OpenAboutDialog();
    EXPECT_EQ (0, juce::ModalComponentManager::getInstance()->getNumModalComponents());
}
