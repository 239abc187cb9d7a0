#pragma once

#include "IncomingMidiQueue.h"
#include "MidiInPort.h"
#include "MidiOutPort.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

class ZRLibComponent;
class ActionManager;

enum eModeNo
{
    eModeNo0 = 0,
    eModeNo1 = 1,
    eModeNo2 = 2
};

// How a bulk transfer ended.
enum class TransferEnd
{
    finished,   // by its last reply
    stopped     // the unit stopped answering
};

// The connection to the unit: owns the MIDI ports, sends every message to the
// unit and handles what it sends. Incoming messages are queued by the MIDI
// thread and handled one by one, in arrival order, on the message thread.
class MidiReceiver : public juce::MidiInputCallback,
                     public juce::ChangeBroadcaster
{
public:
    MidiReceiver();
    ~MidiReceiver() override;

    // Called by the port's delivery thread: queues the message and returns.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;

    // Message thread: the effect of one incoming message.
    void handleMessage (const juce::MidiMessage& message);

    // Message thread: handles every queued message now, without waiting for its asynchronous turn (tests).
    void handlePendingMessages();

    void openMIDIInPort (int index);
    void openMIDIOutPort (int index);

    void sendDevInqRequest();
    void sendModeChange (eModeNo mode);
    void sendProgDumpRequest();
    void sendProgWrite (int p);
    void sendProgChange (int p);
    void sendProgDumpRequest (int p);
    void sendModeRequest();
    void sendCurProgWrite (int p);
    void sendCurProgDump();
    void sendProgDumpOut (int p);

    // Transmit All: sends program p and lowers its changed flag, keeping what
    // the flag was until the unit confirms the program.
    void transmitProgram (int p);

    // The one end of Receive All and Transmit All, by their last reply or by the
    // watchdog: lowers the flags and has the end-of-transfer event run. A stopped
    // transfer keeps the unconfirmed program marked as changed, saves the edit
    // buffer if nothing had yet, and tells the ActionManager (which drops a waiting quit).
    void endTransfer (TransferEnd how);

    int m_iTransferIndex = 0;
    MidiInPort* m_pMidiIn = nullptr;     // owned; delivers to this object (or to the MIDI Setup dialog while it is open)
    MidiOutPort* m_pMidiOut = nullptr;   // owned; the panels send parameter changes through it on the message thread
    unsigned char m_ucRxBuf[32] {};
    bool m_bRxAll = false;
    bool m_bTxAll = false;
    bool m_bTxChangedOnly = false;
    bool m_bModeReqPending = false;
    ZRLibComponent* m_pLibComponent = nullptr;   // not owned; set by the main component, null until then
    ActionManager* m_pActionManager = nullptr;   // not owned; set by the main component, null until then

private:
    void sendSysEx (const juce::MemoryBlock& bytesBetweenF0AndF7);
    void readListedProgram (int p, int* bytes);
    void handleSysEx (const juce::uint8* data, int size);
    void handleDevInqReply (const juce::uint8* data, int size);
    bool handleMakerMessage (const juce::uint8* data, int size);
    void handleChannelMessage (const juce::MidiMessage& message);
    bool stepReceiveAll (int progNo);
    void stepTransmitAll();
    void requestEvent (int event, int ms);

    IncomingMidiQueue m_incoming;
    bool m_bSentProgChanged = false;   // the changed flag of the program Transmit All sent last, before it went out

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiReceiver)
};
