// The deferred user-interface events: one pending at a time, run once on the
// message thread, with the objects that exist.

#include "DeviceLinkFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

namespace
{
    const auto kSaved = SimulatedUnit::makeProgram ("SAVED", 8);
    const auto kEdited = SimulatedUnit::makeProgram ("EDITED", 9);
}

class DeferredEvents : public DeviceLinkFixture
{
protected:
    void SetUp() override
    {
        DeviceLinkFixture::SetUp();
        dc().m_ucModel = 8;
    }

    int ramRow() { return m_lib->m_ListRAM->getSelectedRow(); }
    bool transferButtonsEnabled() { return m_lib->m_ButtonRx->isEnabled() && m_lib->m_ButtonTx->isEnabled(); }
    int romRow() { return m_lib->m_ListROM->getSelectedRow(); }

    // As during a transfer: the saved copy holds kSaved, the edit buffer kEdited.
    void saveAndEdit()
    {
        setEditBuf (kSaved);
        dc().PushEditBuf();
        setEditBuf (kEdited);
    }

    bool runPending (int timeoutMs = 10000)
    {
        return pumpUntil ([this] { return m_actions->m_iTimerEventNo == eTimerEventNone; }, timeoutMs);
    }
};

TEST_F (DeferredEvents, SelectRowReadsTheSelectedProgramWhenItRuns)
{
    dc().m_iSelProgNo = 10;
    m_actions->setTimerEventReq (eTimerEventSelectRow, 20);
    EXPECT_EQ (-1, ramRow());
    dc().m_iSelProgNo = 20;
    ASSERT_TRUE (runPending());
    EXPECT_EQ (20, ramRow());
    EXPECT_EQ (-1, romRow());
    EXPECT_EQ ("", takeLog());   // showing a row sends nothing

    // It ran once: a row chosen afterwards stays.
    m_lib->m_ListRAM->selectRow (3);
    pumpFor (60);
    EXPECT_EQ (3, ramRow());
}

TEST_F (DeferredEvents, EventRunsNoEarlierThanRequested)
{
    // The framework's timer thread ticks at most every 100 ms when idle; a
    // timer started between two ticks must still wait its whole interval.
    for (int offset : { 0, 15, 30, 45, 60, 75, 90 })
    {
        SCOPED_TRACE (offset);
        pumpFor (offset);
        dc().m_iSelProgNo = 30 + offset;
        const auto requested = juce::Time::getMillisecondCounterHiRes();
        m_actions->setTimerEventReq (eTimerEventSelectRow, 100);
        ASSERT_TRUE (pumpUntil ([&] { return ramRow() == 30 + offset; }));
        EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - requested, 98.0);
    }
}

TEST_F (DeferredEvents, NewerRequestReplacesThePendingOne)
{
    m_lib->setTxRxEnable (false);
    dc().m_iSelProgNo = 30;
    m_actions->setTimerEventReq (eTimerEventTxRxEnable, 100);
    // Part of the first delay passes; its timer cannot run while the loop is not pumped.
    juce::Thread::sleep (50);
    const auto replaced = juce::Time::getMillisecondCounterHiRes();
    m_actions->setTimerEventReq (eTimerEventSelectRow, 200);
    EXPECT_EQ (eTimerEventSelectRow, m_actions->m_iTimerEventNo);

    ASSERT_TRUE (pumpUntil ([this] { return ramRow() == 30; }));
    // A lower bound only: a busy machine can make it later, never earlier.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - replaced, 198.0) << "the delay counts from the newer request";
    ASSERT_TRUE (runPending());
    EXPECT_FALSE (transferButtonsEnabled());   // the earlier event never ran
    EXPECT_EQ ("", takeLog());
}

// The end of a transfer is never replaced: what is requested meanwhile runs
// after it, with its own delay, and the newest such request wins.
TEST_F (DeferredEvents, EndOfATransferIsNeverReplaced)
{
    saveAndEdit();
    dc().m_iSelProgNo = 30;
    m_lib->setTxRxEnable (false);

    m_actions->setTimerEventReq (eTimerEventBulkEnd, 20);
    m_actions->setTimerEventReq (eTimerEventTabDisable, 1);
    m_actions->setTimerEventReq (eTimerEventSelectRow, 100);
    EXPECT_EQ (eTimerEventBulkEnd, m_actions->m_iTimerEventNo);

    // The program selected changes once the end of the transfer has run: only
    // an event after it selects the new row.
    double bulkEndRan = 0;
    m_backend.onSent = [&] (int, const juce::MidiMessage&)
    {
        bulkEndRan = juce::Time::getMillisecondCounterHiRes();
        dc().m_iSelProgNo = 77;
    };
    ASSERT_TRUE (pumpUntil ([this] { return ramRow() == 77; }));
    const auto selected = juce::Time::getMillisecondCounterHiRes();
    m_backend.onSent = nullptr;
    ASSERT_TRUE (runPending());

    EXPECT_EQ ("F0 7D 30 08 01 0F 40 " + hexOf (kSaved) + " F7", takeLog());
    EXPECT_EQ (hexOf (kSaved), editBufHex());
    EXPECT_FALSE (dc().m_bEditBufSaved);
    EXPECT_TRUE (transferButtonsEnabled());
    EXPECT_GE (selected - bulkEndRan, 98.0) << "the later request's delay counts once the end of the transfer has run";
}

TEST_F (DeferredEvents, SecondEndOfATransferWhileOneIsPendingRunsAsOne)
{
    saveAndEdit();
    m_actions->setTimerEventReq (eTimerEventBulkEnd, 20);
    m_actions->setTimerEventReq (eTimerEventSelectRow, 1);
    m_actions->setTimerEventReq (eTimerEventBulkEnd, 20);   // the request behind the first is replaced
    ASSERT_TRUE (runPending());
    pumpFor (50);
    EXPECT_EQ ("F0 7D 30 08 01 0F 40 " + hexOf (kSaved) + " F7", takeLog());
    EXPECT_EQ (eTimerEventNone, m_actions->m_iTimerEventNo);
}

TEST_F (DeferredEvents, NothingPendingDoesNothing)
{
    const auto before = state();
    m_actions->setTimerEventReq (eTimerEventNone, 5);
    pumpFor (40);
    m_actions->setTimerEventReq (99, 5);
    ASSERT_TRUE (runPending());
    EXPECT_EQ (before, state());
    EXPECT_EQ ("", takeLog());
    EXPECT_FALSE (notified());
}

TEST_F (DeferredEvents, TxRxEnableEnablesTheTransferButtons)
{
    m_lib->setTxRxEnable (false);
    m_actions->setTimerEventReq (eTimerEventTxRxEnable, 1);
    EXPECT_FALSE (transferButtonsEnabled());
    ASSERT_TRUE (runPending());
    EXPECT_TRUE (transferButtonsEnabled());
    EXPECT_EQ ("", takeLog());
}

TEST_F (DeferredEvents, EventsWithoutTheObjectsTheyNeed)
{
    m_lib->setTxRxEnable (false);
    rx().m_pLibComponent = nullptr;
    for (int event : { eTimerEventTxRxEnable, eTimerEventTabDisable, eTimerEventTabEnable, eTimerEventSelectRow })
    {
        m_actions->setTimerEventReq (event, 1);
        ASSERT_TRUE (runPending());
    }
    EXPECT_EQ (-1, ramRow());
    EXPECT_FALSE (transferButtonsEnabled());
    EXPECT_EQ ("", takeLog());
}

TEST_F (DeferredEvents, BulkEndRestoresAndResendsTheEditBuffer)
{
    saveAndEdit();
    dc().m_iSelProgNo = 30;
    m_lib->m_ListROM->selectRow (0);
    m_actions->m_bQuitAfterTx = true;   // no application object here: the quit has nothing to reach
    m_lib->setTxRxEnable (false);

    m_actions->setTimerEventReq (eTimerEventBulkEnd, 1);
    ASSERT_TRUE (runPending());
    EXPECT_EQ (30, ramRow());
    EXPECT_EQ (-1, romRow());
    EXPECT_TRUE (transferButtonsEnabled());
    EXPECT_EQ (hexOf (kSaved), editBufHex());
    EXPECT_FALSE (dc().m_bEditBufSaved);
    EXPECT_EQ ("F0 7D 30 08 01 0F 40 " + hexOf (kSaved) + " F7", takeLog());
    EXPECT_TRUE (notified());
}

TEST_F (DeferredEvents, FactoryProgramRowIsSelectedInTheOtherList)
{
    ASSERT_GE (m_lib->m_ListROM->getNumRows(), 200);

    m_lib->m_ListRAM->selectRow (5);
    dc().m_iSelProgNo = 250;
    m_actions->setTimerEventReq (eTimerEventSelectRow, 1);
    ASSERT_TRUE (runPending());
    EXPECT_EQ (-1, ramRow());
    EXPECT_EQ (50, romRow());
}

TEST_F (DeferredEvents, SelectedProgramOutOfRangeLeavesNoSelection)
{
    for (int event : { eTimerEventSelectRow, eTimerEventBulkEnd })
    {
        m_lib->m_ListRAM->selectRow (5);
        dc().m_iSelProgNo = 400;
        m_actions->setTimerEventReq (event, 1);
        ASSERT_TRUE (runPending());
        EXPECT_EQ (-1, ramRow());
        EXPECT_EQ (-1, romRow());
    }
}

// The end-of-transfer event brings the saved copy back only while it holds the
// edit buffer of before a transfer; the rest of the event runs all the same.
TEST_F (DeferredEvents, ModeDataWithNothingRunningRestoresNothing)
{
    setEditBuf (kEdited);
    m_lib->setTxRxEnable (false);
    deliver ("F0 7D 30 00 01 0F 42 00 00 03 F7");
    ASSERT_EQ (eTimerEventBulkEnd, m_actions->m_iTimerEventNo);
    ASSERT_TRUE (runPending());

    EXPECT_EQ (hexOf (kEdited), editBufHex());
    EXPECT_EQ ("", takeLog());   // nothing goes to the unit as its program
    EXPECT_EQ (3, ramRow());
    EXPECT_TRUE (transferButtonsEnabled());
    EXPECT_TRUE (notified());
}

TEST_F (DeferredEvents, ModeRequestAnsweredTwiceRestoresOnce)
{
    const char* modeRequest = "F0 7D 30 08 01 0F 12 F7";
    // As at the end of Receive All: the unit's program saved, the mode asked for.
    setEditBuf (kSaved);
    dc().PushEditBuf();
    rx().sendModeRequest();
    deliver ("F0 7D 30 08 01 0F 41 01 14 00 2A F7");   // a knob on the unit: the request goes again
    EXPECT_EQ (lines ({ modeRequest, modeRequest }), takeLog());

    deliver ("F0 7D 30 08 01 0F 42 00 00 2A F7");
    ASSERT_TRUE (runPending());
    EXPECT_EQ (hexOf (kSaved), editBufHex());
    EXPECT_EQ ("F0 7D 30 08 01 0F 40 " + hexOf (kSaved) + " F7", takeLog());

    // The user edits; then the answer to the repeated request comes, after the first event ran.
    setEditBuf (kEdited);
    deliver ("F0 7D 30 08 01 0F 42 00 00 2A F7");
    ASSERT_TRUE (runPending());
    EXPECT_EQ (hexOf (kEdited), editBufHex());
    EXPECT_EQ ("", takeLog());
    EXPECT_EQ (42, ramRow());
    EXPECT_FALSE (dc().m_bEditBufSaved);
}
