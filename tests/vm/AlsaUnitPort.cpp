/*
 * Presents a sequencer port and moves MIDI messages through it both ways. Outgoing bytes become
 * one sequencer event, sent directly to the port's subscribers under a lock. Incoming events are
 * turned back into bytes by a reading thread, which joins split system-exclusive messages before
 * it calls the callback. The constructor starts that thread last, and the destructor joins it
 * before freeing the handles it reads from.
 */
#include "AlsaUnitPort.h"

#include <poll.h>

#include <vector>

AlsaUnitPort::AlsaUnitPort (const juce::String& clientName, const juce::String& portName,
                            std::function<void (const juce::MidiMessage&)> onMessage)
    : m_portName (portName), m_onMessage (std::move (onMessage))
{
    // On failure the null handle makes isOpen() false, no thread starts, and send() returns false.
    if (snd_seq_open (&m_seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0)
    {
        m_seq = nullptr;
        return;
    }

    snd_seq_set_client_name (m_seq, clientName.toRawUTF8());
    m_port = snd_seq_create_simple_port (m_seq, portName.toRawUTF8(),
                                         SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ
                                             | SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                         SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_HARDWARE);
    // Sixteen bytes are enough because system-exclusive messages bypass the encoder in send().
    snd_midi_event_new (16, &m_encoder);
    snd_midi_event_no_status (m_encoder, 1);

    if (m_port >= 0)
        m_reader = std::thread ([this] { readLoop(); });
}

AlsaUnitPort::~AlsaUnitPort()
{
    // The reading thread sees the flag after its current poll, which waits at most 20 ms, or after
    // the events in hand. It must be joined before the sequencer handle is closed under it.
    m_stop = true;
    if (m_reader.joinable())
        m_reader.join();
    if (m_encoder != nullptr)
        snd_midi_event_free (m_encoder);
    if (m_seq != nullptr)
        snd_seq_close (m_seq);
}

bool AlsaUnitPort::send (const juce::MidiMessage& message)
{
    if (! isOpen())
        return false;

    const std::lock_guard<std::mutex> lock (m_sendLock);
    snd_seq_event_t ev;
    snd_seq_ev_clear (&ev);

    const auto* data = message.getRawData();
    const auto size = (long) message.getRawDataSize();

    if (size > 0 && data[0] == 0xF0)
    {
        // A whole system-exclusive message travels as one variable-length event.
        // (snd_seq_ev_set_sysex, spelled out without its sign-changing mask)
        ev.type = SND_SEQ_EVENT_SYSEX;
        ev.flags = (unsigned char) ((ev.flags & ~(unsigned int) SND_SEQ_EVENT_LENGTH_MASK) | SND_SEQ_EVENT_LENGTH_VARIABLE);
        ev.data.ext.len = (unsigned int) size;
        // The event only points at the message's bytes; the direct output below is done with them
        // before send() returns.
        ev.data.ext.ptr = const_cast<juce::uint8*> (data);
    }
    else
    {
        snd_midi_event_reset_encode (m_encoder);
        // The encoder returns the bytes it consumed, so "B5 00 01" must give 3. A smaller count
        // means bytes left over, and an event type of NONE means the message was incomplete.
        if (snd_midi_event_encode (m_encoder, data, size, &ev) != size || ev.type == SND_SEQ_EVENT_NONE)
            return false;
    }

    // Addressed to the port's subscribers rather than one destination, and delivered without a
    // queue.
    snd_seq_ev_set_source (&ev, (unsigned char) m_port);
    snd_seq_ev_set_subs (&ev);
    snd_seq_ev_set_direct (&ev);
    return snd_seq_event_output_direct (m_seq, &ev) >= 0;
}

void AlsaUnitPort::readLoop()
{
    snd_midi_event_t* decoder = nullptr;
    if (snd_midi_event_new (64 * 1024, &decoder) < 0)
        return;
    // Turns running status off, so each decoded message starts with its own status byte.
    snd_midi_event_no_status (decoder, 1);

    const int numFds = snd_seq_poll_descriptors_count (m_seq, POLLIN);
    std::vector<pollfd> fds ((size_t) numFds);
    snd_seq_poll_descriptors (m_seq, fds.data(), (unsigned int) numFds, POLLIN);
    std::vector<juce::uint8> buffer (64 * 1024);

    while (! m_stop)
    {
        // The timeout lets an idle thread check m_stop again.
        if (poll (fds.data(), (nfds_t) numFds, 20) <= 0)
            continue;

        // Blocking reads: poll said there is data, and only buffered events are fetched after it.
        do
        {
            snd_seq_event_t* ev = nullptr;
            if (snd_seq_event_input (m_seq, &ev) < 0 || ev == nullptr)
                break;

            if (ev->type == SND_SEQ_EVENT_SYSEX)
            {
                deliver (static_cast<const juce::uint8*> (ev->data.ext.ptr), (long) ev->data.ext.len);
            }
            else
            {
                snd_midi_event_reset_decode (decoder);
                const long n = snd_midi_event_decode (decoder, buffer.data(), (long) buffer.size(), ev);
                // Events with no MIDI byte form, such as port subscription notices, decode to no
                // bytes and are skipped.
                if (n > 0)
                    deliver (buffer.data(), n);
            }
        }
        while (snd_seq_event_input_pending (m_seq, 0) > 0);
    }

    snd_midi_event_free (decoder);
}

void AlsaUnitPort::deliver (const juce::uint8* bytes, long size)
{
    if (size <= 0)
        return;

    // A system-exclusive message may come in pieces; hand it on whole.
    if (bytes[0] == 0xF0)
        m_pendingSysEx.reset();   // a new message: whatever came before it had no end

    // For example, "F0 7D 30" is stored and returns; "08 F7" then finds bytes pending, is
    // appended, and the five bytes go out as one message.
    if (bytes[0] == 0xF0 || m_pendingSysEx.getSize() > 0)
    {
        m_pendingSysEx.append (bytes, (size_t) size);
        if (bytes[size - 1] != 0xF7)
            return;
        // The message copies the bytes, so the buffer can be emptied before the callback runs.
        const juce::MidiMessage whole (m_pendingSysEx.getData(), (int) m_pendingSysEx.getSize());
        m_pendingSysEx.reset();
        m_onMessage (whole);
        return;
    }

    m_onMessage (juce::MidiMessage (bytes, (int) size));
}
