// Inputs that the fuzz targets found faults with, kept as regular tests.

#include "DeviceLinkFixture.h"

#include "DataCenter.h"
#include "MidiReceiver.h"

class FuzzFindings : public DeviceLinkFixture
{
};

// A device-inquiry reply in the middle of Transmit All (the user started it
// between OK in the setup dialog and the unit's answer) records the unit but
// starts no Receive All on top of the running transfer.
TEST_F (FuzzFindings, IdentityReplyDuringATransferStartsNoSecondOne)
{
    for (const bool receiving : { false, true })
    {
        SCOPED_TRACE (receiving ? "during Receive All" : "during Transmit All");
        rx().m_bRxAll = receiving;
        rx().m_bTxAll = ! receiving;
        rx().m_iTransferIndex = 17;
        takeLog();

        deliver ("F0 7E 05 06 02 7D 0F 01 08 00 03 00 01 00 F7");

        EXPECT_TRUE (dc().m_bConnected);
        EXPECT_EQ (8, dc().m_ucModel);
        EXPECT_EQ (5, dc().m_iMidiCh);
        EXPECT_EQ (receiving, rx().m_bRxAll);
        EXPECT_EQ (! receiving, rx().m_bTxAll);
        EXPECT_EQ (17, rx().m_iTransferIndex);
        EXPECT_EQ ("", takeLog());
    }
}
