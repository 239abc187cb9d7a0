/*
 * Writes the data model, the receiver's transfer fields and, when given, the program list and
 * pending event as labelled lines, so that comparing two strings shows which field moved. It only
 * reads, through pointers the caller must keep alive.
 */
#include "DeviceLinkState.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "DataCenter.h"
#include "HexBytes.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

// A null lib or actions leaves out its line, so compare captures taken with the same arguments.
juce::String DeviceLinkState::capture (MidiReceiver& rx, DataCenter& dc, ZRLibComponent* lib, ActionManager* actions)
{
    juce::String s;
    s << "model " << (int) dc.m_ucModel << ", connected " << (int) dc.m_bConnected << ", channel " << dc.m_iMidiCh
      << ", version " << dc.m_iVersionMajor << "." << dc.m_iVersionMinor << "\n"
      << "bank " << dc.m_iBankNo << ", in bank " << dc.m_iProgNoInBank << ", current " << dc.m_iCurProgNo
      << ", selected " << dc.m_iSelProgNo << ", saved " << (int) dc.m_bEditBufSaved << "\n"
      << "edit " << HexBytes::of (dc.getEditBuf(), 32) << "\n"
      << "save " << HexBytes::of (dc.m_pSaveBuf, 32) << "\n";

    // Only changed programs are listed: flags 3 and 17 give "changed 3 17".
    s << "changed";
    for (int p = 0; p < DataCenter::kNumUserProgs; ++p)
        if (dc.m_bProgChanged[p])
            s << " " << p;
    s << "\n";

    s << "transfer " << rx.m_iTransferIndex << ", rx " << (int) rx.m_bRxAll << ", tx " << (int) rx.m_bTxAll
      << ", changed only " << (int) rx.m_bTxChangedOnly << ", mode request " << (int) rx.m_bModeReqPending << "\n"
      << "rxbuf " << HexBytes::of (rx.m_ucRxBuf, 32) << "\n";

    if (lib != nullptr)
    {
        // The rows as one FNV-1a hash: 6400 values in a line would drown a failure report.
        juce::uint64 hash = 14695981039346656037ull;
        // Each step mixes in a whole parameter, not a single byte, so values beyond 255 count too.
        // The cast through uint32 stops a negative value from being sign-extended to 64 bits.
        for (int r = 0; r < 200; ++r)
            for (int j = 0; j < 32; ++j)
                hash = (hash ^ (juce::uint64) (juce::uint32) lib->m_ListRAM->getProgParam (r, j)) * 1099511628211ull;
        s << "rows " << juce::String::toHexString ((juce::int64) hash) << "\n";
    }

    if (actions != nullptr)
        s << "event " << actions->m_iTimerEventNo << "\n";
    return s;
}
