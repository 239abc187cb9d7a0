// The byte stream from the unit, through the MIDI callback and the queue, with
// the device link in a state chosen by the first bytes.
//
// Input: one byte of state flags, one byte of transfer index, then messages,
// each a byte of options (low bits: run the pending deferred event after it;
// next: close a system-exclusive message with F7), a byte of length and the
// message's bytes.

#include "FuzzHarness.h"

#include "ActionManager.h"
#include "DataCenter.h"
#include "MidiReceiver.h"

#include <vector>

namespace
{
    enum StateFlags
    {
        connected = 1 << 0,
        receiveAll = 1 << 1,
        transmitAll = 1 << 2,
        changedOnly = 1 << 3,
        modeRequestPending = 1 << 4,
        editBufferSaved = 1 << 5,
        quadoModel = 1 << 6,
        someChanged = 1 << 7
    };

    void setState (FuzzHarness& h, uint8_t flags, uint8_t index)
    {
        auto& rx = h.rx();
        auto& dc = h.dc();
        dc.m_bConnected = (flags & connected) != 0;
        dc.m_ucModel = (flags & quadoModel) != 0 ? 8 : 0;
        if ((flags & editBufferSaved) != 0 || (flags & (receiveAll | transmitAll)) != 0)
            dc.PushEditBuf();
        if ((flags & someChanged) != 0)
            for (int p = index % 7; p < 200; p += 9)
                dc.m_bProgChanged[p] = true;
        rx.m_iTransferIndex = index % 201;
        if ((flags & receiveAll) != 0)
            rx.m_bRxAll = true;
        else if ((flags & transmitAll) != 0)
        {
            rx.m_bTxAll = true;
            rx.m_bTxChangedOnly = (flags & changedOnly) != 0;
        }
        rx.m_bModeReqPending = (flags & modeRequestPending) != 0;
    }

    // One message as an input port would deliver it.
    juce::MidiMessage makeMessage (const std::vector<uint8_t>& bytes, bool closeSysEx)
    {
        std::vector<uint8_t> b (bytes);
        if (b.empty() || b[0] < 0x80)
            b.insert (b.begin(), 0x90);
        if (b[0] == 0xF7)
            b[0] = 0xF8;   // an input never delivers a lone end of system-exclusive

        if (b[0] == 0xF0)
        {
            // An input ends a system-exclusive message at the first status byte.
            for (size_t i = 1; i < b.size(); ++i)
                b[i] &= 0x7F;
            if (closeSysEx)
                b.push_back (0xF7);
            return juce::MidiMessage (b.data(), (int) b.size());
        }

        const int length = juce::MidiMessage::getMessageLengthFromFirstByte (b[0]);
        b.resize ((size_t) length, 0);
        for (size_t i = 1; i < b.size(); ++i)
            b[i] &= 0x7F;
        return juce::MidiMessage (b.data(), length);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& h = FuzzHarness::get();
    h.reset();

    FuzzHarness::Reader in { data, size };
    const uint8_t flags = in.next();
    const uint8_t index = in.next();
    setState (h, flags, index);
    h.checkInvariants();

    for (int n = 0; n < 64 && ! in.atEnd(); ++n)
    {
        const uint8_t options = in.next();
        const size_t length = in.next() % 48;
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < length && ! in.atEnd(); ++i)
            bytes.push_back (in.next());

        h.rx().handleIncomingMidiMessage (nullptr, makeMessage (bytes, (options & 0x04) != 0));
        h.rx().handlePendingMessages();
        if ((options & 0x03) == 0x03)
            h.runPendingEvent();
        h.checkInvariants();
    }

    // Whatever is still pending runs, as the timer would run it.
    for (int n = 0; n < 4 && h.actions().m_iTimerEventNo != eTimerEventNone; ++n)
    {
        h.runPendingEvent();
        h.checkInvariants();
    }
    h.inputDone();
    return 0;
}
