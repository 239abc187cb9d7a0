// A bulk transfer whose replies stop ends after five seconds, with a warning;
// a quit that waited for it does not come, and the programs that did not reach
// the unit stay marked as changed. A slow unit that answers is never cut off.

#include "CommandFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "DataCenter.h"
#include "MidiReceiver.h"
#include "TransferWatchdog.h"
#include "ZRLibComponent.h"

namespace
{
    const auto kEdit = CommandFixture::editProgram();
    constexpr int kDeadlineMs = 60000;

    std::string request (int p)
    {
        return juce::String::formatted ("F0 7D 30 08 01 0F 1C %02X %02X F7", p / 100, p % 100).toStdString();
    }

    // The line the warning gains when a quit waited for the transfer.
    const std::string kStaysOpenTx = "\nThe program stays open; the programs not sent are still marked as changed.";
    const std::string kStaysOpenRx = "\nThe program stays open; the programs not received keep what the list held.";
    const std::string kOffer = "Update: | Transmit all modified programs before quitting? |   Yes  |   No   (question)";

    std::string stopped (const char* transfer, int p, const std::string& more = {})
    {
        return "Warning: | " + std::string (transfer) + juce::String::formatted (" stopped at program %03d:\n", p).toStdString()
               + "the unit did not answer for 5 seconds." + more + " |   OK  ";
    }
}

class TransferWatchdogTest : public CommandFixture
{
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        attachConnectedQuado();
        dc().m_iSelProgNo = 30;
        m_lib->setTxRxEnable (false);
    }

    // When the last message before the box went out.
    double lastSentBeforeMs (double promptMs)
    {
        double t = 0;
        for (const auto& e : m_backend.getEntries())
            if (e.output >= 0 && e.timeMs <= promptMs)
                t = e.timeMs;
        return t;
    }

    void expectEndedWithTheControlsBack()
    {
        EXPECT_FALSE (rx().m_bRxAll);
        EXPECT_FALSE (rx().m_bTxAll);
        EXPECT_FALSE (rx().m_bTxChangedOnly);
        EXPECT_EQ (hexOf (kEdit), editBufHex());
        EXPECT_FALSE (dc().m_bEditBufSaved);
        EXPECT_TRUE (m_lib->m_ButtonTx->isEnabled());
        EXPECT_TRUE (m_lib->m_ButtonRx->isEnabled());
        EXPECT_EQ (30, m_lib->m_ListRAM->getSelectedRow());
        EXPECT_FALSE (m_actions->isTransferRunning());
        EXPECT_EQ (0, infoOf (0x105).flags & juce::ApplicationCommandInfo::isDisabled);
    }
};

TEST_F (TransferWatchdogTest, SilentUnitStopsReceiveAllAndTheQuitThatWaitedIsDropped)
{
    silentFrom ([] (const juce::MidiMessage& m) { return isMaker (m, 0x1C, 50); });
    ASSERT_TRUE (invoke (0x105));
    takePrompts();

    ASSERT_TRUE (pumpUntil ([this] { return rx().m_iTransferIndex == 50; }, kDeadlineMs));
    EXPECT_TRUE (m_actions->executeQuit());   // waits for the transfer
    EXPECT_TRUE (takePrompts().empty());

    ASSERT_TRUE (pumpUntil ([this] { return lastSentIs (editDump()); }, kDeadlineMs));
    const auto promptMs = m_promptTimesMs.back();
    EXPECT_EQ (std::vector<std::string> { stopped ("Receive All", 50, kStaysOpenRx) }, takePrompts());
    EXPECT_GE (promptMs - lastSentBeforeMs (promptMs), TransferWatchdog::kTimeoutMs);
    pumpFor (300);
    EXPECT_EQ (0, m_app->m_iQuits);

    const auto log = m_backend.getLog();
    ASSERT_GE (log.size(), 2);
    EXPECT_EQ (request (50), log[log.size() - 2].toStdString());
    EXPECT_EQ (editDump(), log[log.size() - 1].toStdString());   // no mode request: the unit is gone
    expectEndedWithTheControlsBack();
    for (int p = 0; p < 50; ++p)
        ASSERT_EQ (hexOf (m_unit->getUserProgram (p)), rowHex (p)) << p;
    EXPECT_EQ (hexOf (rowProgram (50)), rowHex (50));

    // Asked again, the quit comes (nothing is marked as changed).
    EXPECT_FALSE (m_actions->executeQuit());
    EXPECT_EQ (1, m_app->m_iQuits);
}

// Programs 10, 80 and 150 changed; the quit's offer answered Yes; the unit
// goes silent at program 80. The program stays open with 80 and 150 still
// marked, and the next quit offers them again.
TEST_F (TransferWatchdogTest, SilentUnitStopsTheTransmitOfAQuitAndTheProgramStaysOpen)
{
    for (int p : { 10, 80, 150 })
        dc().m_bProgChanged[p] = true;
    silentFrom ([] (const juce::MidiMessage& m) { return isMaker (m, 0x4C, 80); });
    answer ({ 0 });
    EXPECT_TRUE (m_actions->executeQuit());
    EXPECT_EQ (std::vector<std::string> { kOffer }, takePrompts());

    ASSERT_TRUE (pumpUntil ([this] { return ! m_prompts.empty(); }, kDeadlineMs));
    EXPECT_EQ (std::vector<std::string> { stopped ("Transmit All", 80, kStaysOpenTx) }, takePrompts());
    ASSERT_TRUE (pumpUntil ([this] { return lastSentIs (editDump()); }, kDeadlineMs));
    pumpFor (300);
    EXPECT_EQ (0, m_app->m_iQuits);
    expectEndedWithTheControlsBack();
    EXPECT_FALSE (dc().m_bProgChanged[10]);
    EXPECT_TRUE (dc().m_bProgChanged[80]);
    EXPECT_TRUE (dc().m_bProgChanged[150]);
    EXPECT_EQ (hexOf (rowProgram (10)), hexOf (m_unit->getUserProgram (10)));

    answer ({ 1 });
    EXPECT_FALSE (m_actions->executeQuit());
    EXPECT_EQ (std::vector<std::string> { kOffer }, takePrompts());
    EXPECT_EQ (1, m_app->m_iQuits);
    EXPECT_TRUE (dc().m_bProgChanged[80]);
    EXPECT_TRUE (dc().m_bProgChanged[150]);
}

// Every program sent: the one the unit never confirmed counts as changed when it was before it went out.
TEST_F (TransferWatchdogTest, SilentUnitStopsTransmitAllOfEveryProgram)
{
    for (int p : { 10, 80, 150 })
        dc().m_bProgChanged[p] = true;
    silentFrom ([] (const juce::MidiMessage& m) { return isMaker (m, 0x4C, 80); });
    ASSERT_TRUE (invoke (0x104));
    takePrompts();

    ASSERT_TRUE (pumpUntil ([this] { return lastSentIs (editDump()); }, kDeadlineMs));
    EXPECT_EQ (std::vector<std::string> { stopped ("Transmit All", 80) }, takePrompts());
    for (int p = 0; p < 200; ++p)
        ASSERT_EQ (p == 80 || p == 150, dc().m_bProgChanged[p]) << p;
}

TEST_F (TransferWatchdogTest, SilentUnitEndsTransmitAll)
{
    for (int p : { 10, 80, 150 })
        dc().m_bProgChanged[p] = true;
    silentFrom ([] (const juce::MidiMessage& m) { return isMaker (m, 0x4C, 80); });
    m_actions->executeTxProg (false, true);

    ASSERT_TRUE (pumpUntil ([this] { return ! m_prompts.empty(); }, kDeadlineMs));
    const auto promptMs = m_promptTimesMs.back();
    EXPECT_EQ (std::vector<std::string> { stopped ("Transmit All", 80) }, takePrompts());
    EXPECT_GE (promptMs - lastSentBeforeMs (promptMs), TransferWatchdog::kTimeoutMs);

    ASSERT_TRUE (pumpUntil ([this] { return lastSentIs (editDump()); }, kDeadlineMs));
    expectEndedWithTheControlsBack();
    EXPECT_EQ (80, rx().m_iTransferIndex);
    // Program 80 went out unconfirmed and 150 never went: both still count as changed.
    EXPECT_FALSE (dc().m_bProgChanged[10]);
    EXPECT_TRUE (dc().m_bProgChanged[80]);
    EXPECT_TRUE (dc().m_bProgChanged[150]);
    EXPECT_EQ (0, m_app->m_iQuits);
}

// The automatic Receive All after the device inquiry, silent before the current program came.
TEST_F (TransferWatchdogTest, SilentUnitEndsTheAutomaticReceiveAll)
{
    dc().m_bConnected = false;
    std::copy (kEdit.begin(), kEdit.end(), dc().m_pSaveBuf);
    const auto before = SimulatedUnit::makeProgram ("BEFORE", 9);
    setEditBuf (before);
    silentFrom ([] (const juce::MidiMessage& m) { return isMaker (m, 0x10); });
    rx().sendDevInqRequest();

    ASSERT_TRUE (pumpUntil ([this] { return ! m_prompts.empty(); }, kDeadlineMs));
    EXPECT_EQ (std::vector<std::string> { stopped ("Receive All", 0) }, takePrompts());
    const auto beforeDump = "F0 7D 30 08 01 0F 40 " + hexOf (before) + " F7";
    ASSERT_TRUE (pumpUntil ([&] { return lastSentIs (beforeDump); }, kDeadlineMs));
    // The edit buffer stays what it was: nothing older comes back.
    EXPECT_EQ (hexOf (before), editBufHex());
    EXPECT_FALSE (rx().m_bRxAll);
    EXPECT_TRUE (m_lib->m_ButtonTx->isEnabled());
}

// After its last program Receive All waits for the unit's mode data; that wait ends too.
TEST_F (TransferWatchdogTest, MissingModeDataAfterReceiveAllStillEndsIt)
{
    silentFrom ([] (const juce::MidiMessage& m) { return isMaker (m, 0x12); });
    ASSERT_TRUE (invoke (0x105));
    takePrompts();
    ASSERT_TRUE (pumpUntil ([this] { return ! rx().m_bRxAll; }, kDeadlineMs));
    EXPECT_TRUE (m_actions->isTransferRunning());
    EXPECT_TRUE (m_actions->executeQuit());

    ASSERT_TRUE (pumpUntil ([this] { return m_app->m_iQuits > 0; }, kDeadlineMs));
    EXPECT_TRUE (takePrompts().empty());   // every program arrived: nothing to warn about
    EXPECT_TRUE (lastSentIs (editDump()));
    expectEndedWithTheControlsBack();
    EXPECT_FALSE (rx().m_bModeReqPending);
}

// Six replies of a second each in a row: longer than the time-out in all, but no gap is.
TEST_F (TransferWatchdogTest, SlowRepliesAreNotCutOff)
{
    m_unit->onReceived = [this] (const juce::MidiMessage& m)
    {
        bool slow = false;
        for (int p = 10; p < 16; ++p)
            slow = slow || isMaker (m, 0x1C, p) || isMaker (m, 0x4C, p);
        m_unit->setLatency (slow ? 1000 : 0);
    };

    ASSERT_TRUE (invoke (0x105));
    takePrompts();
    ASSERT_TRUE (pumpUntil ([this] { return lastSentIs (editDump()); }, kDeadlineMs));
    EXPECT_TRUE (m_prompts.empty());
    EXPECT_EQ (200, rx().m_iTransferIndex);
    for (int p = 0; p < 200; ++p)
        ASSERT_EQ (hexOf (m_unit->getUserProgram (p)), rowHex (p)) << p;

    m_backend.clearLog();
    dc().m_bProgChanged[11] = true;
    dc().m_bProgChanged[12] = true;
    m_actions->executeTxProg (false, true);
    ASSERT_TRUE (pumpUntil ([this] { return lastSentIs (editDump()); }, kDeadlineMs));
    EXPECT_TRUE (m_prompts.empty());
    EXPECT_FALSE (dc().m_bProgChanged[11]);
    EXPECT_FALSE (dc().m_bProgChanged[12]);
    EXPECT_EQ (200, rx().m_iTransferIndex);
}
