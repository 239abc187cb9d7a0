// While Receive All or Transmit All runs, the device program list belongs to
// it: the edits of its rows and Write Current Program... are inactive, from
// the menu, by their keys and by perform; the rest of the commands are not.

#include "CommandFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "DataCenter.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

namespace
{
    constexpr int kDeadlineMs = 60000;

    struct Blocked
    {
        int id;
        char key;   // with the command modifier; 0 for none
    };
    // Write, the two transfers and the four edits of rows.
    const Blocked kBlocked[] = {
        { 0x103, 0 }, { 0x104, 0 }, { 0x105, 0 }, { 0x200, 'X' }, { 0x201, 'D' }, { 0x203, 'V' }, { 0x204, 'I' },
    };
    // Copy, the file commands and About keep their rules (MIDI Setup... has its own).
    const int kStillActive[] = { 0x100, 0x101, 0x102, 0x202, 0x401 };

    void paintSelectedRow (juce::TableListBoxModel& list, int row)
    {
        juce::Image image (juce::Image::ARGB, 100, 14, true);
        juce::Graphics g (image);
        list.paintRowBackground (g, row, 100, 14, true);
    }

    bool isProgDumpRequest (const juce::MidiMessage& m, int p)
    {
        const auto* d = m.getRawData();
        return m.isSysEx() && m.getRawDataSize() >= 10 && d[1] == 0x7D && d[6] == 0x1C && d[7] * 100 + d[8] == p;
    }
}

class TransferOwnsTheRows : public CommandFixture
{
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        attachConnectedQuado();

        // Row 7 on the clipboard, row 3 selected, the editor page shown: every
        // edit and the write are active before the transfer.
        auto& ram = *m_lib->m_ListRAM;
        dc().m_iActiveList = 0;
        ram.selectRow (7);
        paintSelectedRow (ram, 7);
        m_actions->executeCopy();
        ram.selectRow (3);
        dc().m_iCurPage = 1;
        dc().m_iSelProgNo = 5;
        for (const auto& b : kBlocked)
        {
            if (b.id != 0x104 && b.id != 0x105)
            {
                EXPECT_TRUE (isActive (b.id)) << std::hex << b.id;
            }
        }
    }

    bool isActive (int id) { return (infoOf (id).flags & juce::ApplicationCommandInfo::isDisabled) == 0; }

    std::string allRows()
    {
        std::string rows;
        for (int p = 0; p < 200; ++p)
            rows += rowHex (p) + m_lib->m_ListRAM->getCellText (p, 3).toStdString() + "\n";
        return rows;
    }

    // Each blocked command: greyed, refused by the manager, by its key and by perform; nothing changes.
    void expectEditsBlocked()
    {
        takeLog();
        const auto rows = allRows();
        const auto before = state();
        auto* keys = m_commands->getKeyMappings();
        for (const auto& b : kBlocked)
        {
            SCOPED_TRACE (juce::String::toHexString (b.id).toStdString());
            EXPECT_FALSE (isActive (b.id));
            EXPECT_FALSE (invoke (b.id));
            EXPECT_FALSE (m_actions->perform (juce::ApplicationCommandTarget::InvocationInfo (b.id)));
            if (b.key != 0)
                keys->keyPressed (juce::KeyPress (b.key, juce::ModifierKeys::commandModifier, 0), nullptr);
        }
        pumpFor (50);   // a key's command would run through the message queue
        EXPECT_EQ (rows, allRows());
        EXPECT_EQ (before, state());
        EXPECT_TRUE (takePrompts().empty());   // not even the write's question
        EXPECT_EQ ("", takeLog());

        for (int id : kStillActive)
            EXPECT_TRUE (isActive (id)) << std::hex << id;
        EXPECT_FALSE (isActive (0x400));
    }
};

// Receive All waits for program 20: Clear would make row 3 "INIT SOUND", the
// write would copy the last dump into row 5; both stay inactive, and the list
// ends up holding exactly the unit's programs.
TEST_F (TransferOwnsTheRows, EditsAndWriteAreInactiveDuringReceiveAll)
{
    m_unit->onReceived = [this] (const juce::MidiMessage& m)
    {
        if (isProgDumpRequest (m, 20))
        {
            m_unit->onReceived = {};
            m_unit->setSilent (true);
        }
    };
    ASSERT_TRUE (invoke (0x105));
    takePrompts();
    ASSERT_TRUE (pumpUntil ([this] { return rx().m_iTransferIndex == 20; }, kDeadlineMs));
    ASSERT_TRUE (m_unit->waitUntilIdle());
    pumpFor (50);
    ASSERT_TRUE (rx().m_bRxAll);

    expectEditsBlocked();

    // The unit answers again; the retry reply asks for program 20 once more.
    m_unit->setSilent (false);
    deliver ("F0 7D 30 08 01 0F 23 F7");
    ASSERT_TRUE (pumpUntil ([this] { return lastSentIs (editDump()); }, kDeadlineMs));
    for (int p = 0; p < 200; ++p)
    {
        ASSERT_EQ (hexOf (m_unit->getUserProgram (p)), rowHex (p)) << p;
        ASSERT_FALSE (dc().m_bProgChanged[p]) << p;
    }
    EXPECT_TRUE (takePrompts().empty());
    EXPECT_TRUE (isActive (0x201));
    EXPECT_TRUE (isActive (0x103));
}

TEST_F (TransferOwnsTheRows, EditsAndWriteAreInactiveDuringTransmitAll)
{
    m_link.reset();   // the unit never confirms: the transfer stays at its first program
    ASSERT_TRUE (invoke (0x104));
    takePrompts();
    ASSERT_TRUE (rx().m_bTxAll);

    expectEditsBlocked();
}
