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

    bool runPending (int timeoutMs = 2000)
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
    setEditBuf (kEdited);
    dc().m_iSelProgNo = 30;
    const auto t0 = juce::Time::getMillisecondCounterHiRes();
    m_actions->setTimerEventReq (eTimerEventBulkEnd, 100);
    pumpFor (50);
    const auto replaced = juce::Time::getMillisecondCounterHiRes();
    ASSERT_LT (replaced - t0, 100.0) << "machine too slow for this timing";
    m_actions->setTimerEventReq (eTimerEventSelectRow, 200);

    pumpFor (100);
    if (juce::Time::getMillisecondCounterHiRes() - replaced < 190.0)
    {
        EXPECT_EQ (eTimerEventSelectRow, m_actions->m_iTimerEventNo);   // the delay counts from the newer request
        EXPECT_EQ (-1, ramRow());
    }
    ASSERT_TRUE (runPending());
    EXPECT_EQ (30, ramRow());
    EXPECT_EQ ("", takeLog());                 // the end-of-transfer event never ran
    EXPECT_EQ (hexOf (kEdited), editBufHex());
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
    setEditBuf (kSaved);
    dc().PushEditBuf();
    setEditBuf (kEdited);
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
