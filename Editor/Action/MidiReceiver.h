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

    // Around a transfer, the saved copy of the edit buffer, the edit-buffer-saved
    // flag and the program numbers have one owner: the start (saveEditBuf, from
    // the commands' prepareTransfer and the automatic Receive All's first dump),
    // the end (endTransfer) and the end-of-transfer event (restoreEditBuf). The
    // end leaves the current program number on the program the saved copy stands
    // for; a program the user chooses after the flags went down and before the
    // event ran (programChosen) stands, and the saved copy is dropped unrestored.
    //
    // The one end of Receive All and Transmit All, by their last reply or by the
    // watchdog: lowers the flags and has the end-of-transfer event run. A stopped
    // transfer keeps the unconfirmed program marked as changed, saves the edit
    // buffer if nothing had yet, puts back the current program number of the
    // start and tells the ActionManager (which drops a waiting quit).
    void endTransfer (TransferEnd how);

    // Saves the edit buffer for the transfer's end; the first save of a transfer
    // notes the current program number the copy stands for.
    void saveEditBuf();
    // The end-of-transfer event: puts a saved copy back; false when there was none.
    bool restoreEditBuf();
    // A program was chosen at the unit or in a list; outside a transfer it drops
    // a saved copy that still waits for the end-of-transfer event.
    void programChosen();

    int m_iTransferIndex = 0;
    MidiInPort* m_pMidiIn = nullptr;     // owned; delivers to this object (or to the MIDI Setup dialog while it is open)
    MidiOutPort* m_pMidiOut = nullptr;   // owned; the panels send parameter changes through it on the message thread
    unsigned char m_ucRxBuf[32] {};
    bool m_bRxAll = false;
    bool m_bTxAll = false;
    bool m_bTxChangedOnly = false;
    bool m_bModeReqPending = false;
    bool m_bRxAllOnIdentityReply = true;   // the unit's identity reply starts Receive All; lowered by MIDI Setup's OK when the user keeps a list of changed programs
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
    int m_iSavedProgNo = 0;            // the current program number the saved copy of the edit buffer stands for
    bool m_bSentProgChanged = false;   // the changed flag of the program Transmit All sent last, before it went out

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiReceiver)
};
