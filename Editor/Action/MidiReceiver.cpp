/*
 * Talks to the unit over one MIDI input and one output, both owned here. Incoming messages arrive
 * on the port's thread, pass through the queue and are handled on the message thread, where
 * replies update the data model and the device list. A bulk transfer is a chain of replies:
 * stepReceiveAll or stepTransmitAll answers each with the next request or program, with
 * m_iTransferIndex as the position, and endTransfer lowers the flags whether it finished or
 * stopped. Receive All saves the edit buffer first, because the programs passing through overwrite
 * it; restoreEditBuf brings it back in the end-of-transfer event.
 */
#include "MidiReceiver.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "FactoryPrograms.h"
#include "Host.h"
#include "HostAccess.h"
#include "MidiPortBackend.h"
#include "NameCode.h"
#include "Pause.h"
#include "UnitProtocol.h"
#include "ZRLibComponent.h"

#include <cstring>

// The ports open in the body, when m_incoming already exists, since the input can deliver from its
// own thread as soon as it starts.
MidiReceiver::MidiReceiver()
    : m_incoming ([this] (const juce::MidiMessage& m) { handleMessage (m); })
{
    auto& backend = MidiPortBackend::get();
    m_pMidiIn = backend.openInput (backend.getDefaultInputIndex(), this);
    if (m_pMidiIn != nullptr)
        m_pMidiIn->start();
    m_pMidiOut = backend.openOutput (backend.getDefaultOutputIndex());
}

MidiReceiver::~MidiReceiver()
{
    if (m_pMidiIn != nullptr)
    {
        // stop() waits for a delivery in progress, so no callback reaches this object after it;
        // m_incoming is destroyed only after this body.
        m_pMidiIn->stop();
        delete m_pMidiIn;
        m_pMidiIn = nullptr;
    }
    delete m_pMidiOut;
    m_pMidiOut = nullptr;
}

void MidiReceiver::openMIDIInPort (int index)
{
    // The old input goes before the new one opens, so two inputs never deliver to this callback at
    // once. If the new one cannot be opened, the pointer is null and nothing is received.
    if (m_pMidiIn != nullptr)
    {
        m_pMidiIn->stop();
        delete m_pMidiIn;
        m_pMidiIn = nullptr;
    }
    m_pMidiIn = MidiPortBackend::get().openInput (index, this);
    if (m_pMidiIn != nullptr)
        m_pMidiIn->start();
}

void MidiReceiver::openMIDIOutPort (int index)
{
    delete m_pMidiOut;
    m_pMidiOut = nullptr;
    m_pMidiOut = MidiPortBackend::get().openOutput (index);
}

//==============================================================================
// Sending

void MidiReceiver::sendSysEx (const juce::MemoryBlock& bytes)
{
    // createSysExMessage adds the F0 and F7 itself, so bytes must come without them. Callers test
    // m_pMidiOut first.
    m_pMidiOut->sendMessageNow (juce::MidiMessage::createSysExMessage (bytes.getData(), (int) bytes.getSize()));
}

void MidiReceiver::sendDevInqRequest()
{
    if (m_pMidiOut == nullptr)
        return;
    sendSysEx (UnitProtocol::devInqRequest());
}

void MidiReceiver::sendModeChange (eModeNo mode)
{
    auto* dc = HostAccess::dataCenter();
    if (m_pMidiOut == nullptr || dc == nullptr)
        return;
    sendSysEx (UnitProtocol::modeChange (dc->m_ucModel, (int) mode, dc->m_iSelProgNo));
    Pause::wait (200);
}

void MidiReceiver::sendProgDumpRequest()
{
    auto* dc = HostAccess::dataCenter();
    if (m_pMidiOut == nullptr || dc == nullptr)
        return;
    sendSysEx (UnitProtocol::curProgDumpRequest (dc->m_ucModel));
}

// Program p of the lists: 0-199 a row of the device program list, 200-999
// row p - 200 of the factory and file list. Needs the librarian panel.
void MidiReceiver::readListedProgram (int p, int* bytes)
{
    for (int j = 0; j < 32; ++j)
        bytes[j] = p < 200 ? m_pLibComponent->m_ListRAM->getProgParam (p, j)
                           : m_pLibComponent->m_ListROM->getProgParam (p - 200, j);
}

void MidiReceiver::sendProgWrite (int p)
{
    if (p < 0 || p > 199)
        return;
    auto* dc = HostAccess::dataCenter();
    if (m_pMidiOut == nullptr || dc == nullptr || m_pLibComponent == nullptr)
        return;
    int bytes[32];
    readListedProgram (p, bytes);
    sendSysEx (UnitProtocol::progWrite (dc->m_ucModel, p, bytes));
}

void MidiReceiver::sendProgChange (int p)
{
    auto* dc = HostAccess::dataCenter();
    if (m_pMidiOut == nullptr || dc == nullptr)
        return;
    m_pMidiOut->sendMessageNow (UnitProtocol::bankSelectMsb (dc->m_iMidiCh, p));
    m_pMidiOut->sendMessageNow (UnitProtocol::bankSelectLsb (dc->m_iMidiCh));
    m_pMidiOut->sendMessageNow (UnitProtocol::programChange (dc->m_iMidiCh, p));
    Pause::wait (5);
    // Selection numbers wrap at 400: 450 is kept as 50.
    dc->m_iSelProgNo = p % 400;
}

void MidiReceiver::sendProgDumpRequest (int p)
{
    auto* dc = HostAccess::dataCenter();
    if (m_pMidiOut == nullptr || dc == nullptr)
        return;
    sendSysEx (UnitProtocol::progDumpRequest (dc->m_ucModel, p));
}

void MidiReceiver::sendModeRequest()
{
    auto* dc = HostAccess::dataCenter();
    if (m_pMidiOut == nullptr || dc == nullptr)
        return;
    sendSysEx (UnitProtocol::modeRequest (dc->m_ucModel));
    // Until the mode data arrives, handleSysEx repeats this request after other messages from the
    // unit. A stopped transfer lowers the flag as well.
    m_bModeReqPending = true;
}

void MidiReceiver::sendCurProgWrite (int p)
{
    auto* dc = HostAccess::dataCenter();
    if (m_pMidiOut == nullptr || dc == nullptr)
        return;
    sendSysEx (UnitProtocol::curProgWrite (dc->m_ucModel, p));
    Pause::wait (150);
    sendModeChange (eModeNo0);
}

void MidiReceiver::sendCurProgDump()
{
    auto* dc = HostAccess::dataCenter();
    if (m_pMidiOut == nullptr || dc == nullptr)
        return;
    int bytes[32];
    for (int j = 0; j < 32; ++j)
        bytes[j] = dc->getEditBuf()[j];
    sendSysEx (UnitProtocol::curProgDump (dc->m_ucModel, bytes));
}

void MidiReceiver::sendProgDumpOut (int p)
{
    if (p < 0 || p > 999)
        return;
    auto* dc = HostAccess::dataCenter();
    if (m_pMidiOut == nullptr || dc == nullptr || m_pLibComponent == nullptr)
        return;
    int bytes[32];
    readListedProgram (p, bytes);
    sendSysEx (UnitProtocol::curProgDump (dc->m_ucModel, bytes));
}

//==============================================================================
// Receiving

void MidiReceiver::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // The default input opens inside the root object's constructor: what
    // arrives before the root object is registered is ignored.
    if (Host::getInstance() == nullptr)
        return;
    m_incoming.push (message);
}

void MidiReceiver::handlePendingMessages()
{
    m_incoming.drain();
}

void MidiReceiver::requestEvent (int event, int ms)
{
    if (m_pActionManager != nullptr)
        m_pActionManager->setTimerEventReq (event, ms);
}

void MidiReceiver::handleMessage (const juce::MidiMessage& message)
{
    // Tested again: the root object may have gone while the message was in the queue.
    if (Host::getInstance() == nullptr)
        return;

    if (message.isSysEx())
    {
        const auto* data = message.getRawData();
        const int size = message.getRawDataSize();
        // Positions are counted from F0; the closing F7 is never read as data.
        handleSysEx (data, (size > 0 && data[size - 1] == 0xF7) ? size - 1 : size);
        return;
    }

    handleChannelMessage (message);
}

void MidiReceiver::handleSysEx (const juce::uint8* data, int size)
{
    if (size < 2)
        return;

    if (data[1] == 0x7E)
    {
        handleDevInqReply (data, size);
        return;
    }

    // data[6] is the function byte, hence size > 6. The mode request is repeated only when
    // handleMakerMessage answers true and no mode data has come yet.
    if (data[1] == UnitProtocol::kMaker && size > 6 && data[4] == 0x01 && data[5] == 0x0F)
        if (handleMakerMessage (data, size) && m_bModeReqPending)
            sendModeRequest();
}

void MidiReceiver::handleDevInqReply (const juce::uint8* data, int size)
{
    // data[12] is the last byte read, so at least 13 are needed.
    if (size < 13 || data[3] != 0x06 || data[4] != 0x02)
        return;
    if (data[5] != UnitProtocol::kMaker || data[6] != 0x0F || data[7] != 0x01)
        return;

    auto* dc = HostAccess::dataCenter();
    dc->m_ucModel = data[8];
    dc->m_bConnected = true;
    requestEvent (eTimerEventTxRxEnable, 20);
    dc->m_iMidiCh = data[2] & 0x0F;
    dc->setVersionNo (data[12], data[10]);
    // A reply that arrives while a transfer runs starts no second one on top of
    // it, nor one over the changed programs that the user chose to keep.
    if (m_bRxAll || m_bTxAll || ! m_bRxAllOnIdentityReply)
        return;
    sendModeChange (eModeNo0);
    m_iTransferIndex = 0;
    // The flag goes up before the request, so that the reply counts as the start of Receive All:
    // it saves the edit buffer and asks for program 0.
    m_bRxAll = true;
    sendProgDumpRequest();
}

// Answers whether the message was one of the unit's and the pending mode
// request may be repeated: a function of no meaning here (the system's own
// requests brought back by a thru or loopback port among them) leaves no trace.
bool MidiReceiver::handleMakerMessage (const juce::uint8* data, int size)
{
    if (m_pActionManager != nullptr)
        m_pActionManager->transferReplyArrived (data[6]);   // the transfer watchdog
    auto* dc = HostAccess::dataCenter();

    switch (data[6])
    {
        case UnitProtocol::fnWriteCompleted:
            if (m_bTxAll)
            {
                stepTransmitAll();
            }
            else
            {
                // Outside a transmit the unit has finished a single write: the selected program
                // becomes the current one, and the unit is told to change to it.
                dc->setCurProgNo (dc->m_iSelProgNo);
                sendProgChange (dc->m_iCurProgNo);
            }
            sendChangeMessage();
            return true;

        case UnitProtocol::fnRetry:
            if (m_bRxAll && m_iTransferIndex <= 199)
            {
                Pause::wait (1);
                sendProgDumpRequest (m_iTransferIndex);
            }
            return true;

        case UnitProtocol::fnCurProgDump:
            // 7 header bytes and 32 program bytes make 39.
            if (size < 39)
                return false;
            std::memcpy (m_ucRxBuf, data + 7, 32);
            dc->UpdateEditBuf (m_ucRxBuf);
            if (m_bRxAll)
            {
                // Saved after UpdateEditBuf, so the copy is the unit's current program, and before
                // setCurProgNo, because saveEditBuf also records the current number.
                saveEditBuf();
                dc->setCurProgNo (0, 0);
                requestEvent (eTimerEventTabDisable, 30);
                sendProgDumpRequest (0);
            }
            sendChangeMessage();
            return true;

        case UnitProtocol::fnParamChange:
        {
            if (size < 11)
                return false;
            // During Receive All the edit buffer holds programs passing through, so a parameter
            // change is skipped in a transfer; the answer is true, as it is still one of the
            // unit's messages.
            if (m_bRxAll || m_bTxAll || data[7] != 0x01)
                return true;
            const int i = data[8];
            // The value comes as hundreds and rest: 1 and 27 make 127. Indexes 0-11 store it whole
            // as a byte, 12-29 pass on v % 100, here 27.
            const int v = data[9] * 100 + data[10];
            if (i >= 0 && i <= 11)
                dc->getEditBuf()[i] = (unsigned char) v;
            else if (i >= 12 && i <= 17)
                dc->setFxType (i, v % 100);
            else if (i >= 18 && i <= 29)
                dc->setFxValue (i, v % 100);
            sendChangeMessage();
            return true;
        }

        case UnitProtocol::fnModeData:
        {
            if (size < 10)
                return false;
            m_bModeReqPending = false;
            if (data[7] == 0x02)
                return true;
            // Bytes 2 and 15 give program 215; 4 and 5 give 405, which wraps to 5.
            const int n = (data[8] * 100 + data[9]) % 400;
            dc->setCurProgNo (n);
            dc->m_iSelProgNo = n;
            // Requested for mode data outside a transfer too; with no saved edit buffer,
            // restoreEditBuf then answers false and no dump is sent.
            requestEvent (eTimerEventBulkEnd, 200);
            return true;
        }

        case UnitProtocol::fnProgDump:
        {
            if (size < 41)
                return false;
            const int h = data[7] * 100 + data[8];
            if (h >= 200)
            {
                // No row holds such a program: store nothing, but keep Receive All going.
                if (m_bRxAll && m_iTransferIndex <= 199)
                {
                    Pause::wait (1);
                    sendProgDumpRequest (m_iTransferIndex);
                }
                return true;
            }

            dc->setCurProgNo (h);
            std::memcpy (m_ucRxBuf, data + 9, 32);
            if (m_pLibComponent != nullptr)
            {
                auto* list = m_pLibComponent->m_ListRAM;
                for (int j = 0; j < 32; ++j)
                    list->setProgParam (h, j, m_ucRxBuf[j]);
                list->setDispProgName (h, NameCode::decode (m_ucRxBuf));
                dc->m_bProgChanged[h] = false;   // the row holds the unit's program now
            }
            dc->UpdateEditBuf (m_ucRxBuf);

            if (m_bRxAll)
                return stepReceiveAll (h);

            sendChangeMessage();
            return true;
        }

        default:
            return false;
    }
}

bool MidiReceiver::stepReceiveAll (int h)
{
    // A repeated or stray program does not advance the transfer: with index 57, a dump of 56 has
    // been stored in its row, but 57 is asked for again.
    if (h != m_iTransferIndex)
    {
        Pause::wait (1);
        sendProgDumpRequest (m_iTransferIndex);
        return true;
    }

    m_iTransferIndex = h + 1;
    if (m_iTransferIndex == 200)
    {
        endTransfer (TransferEnd::finished);
        sendChangeMessage();
        // False, because endTransfer has just sent the mode request: true would make handleSysEx
        // send it a second time at once.
        return false;
    }

    Pause::wait (1);
    sendProgDumpRequest (h + 1);
    sendChangeMessage();
    return true;
}

void MidiReceiver::stepTransmitAll()
{
    auto* dc = HostAccess::dataCenter();
    // With index 10, m_bTxChangedOnly set and 14 the next changed program, 11 to 13 are skipped
    // and 14 goes out. With none left the search stops at 200, which ends the transfer.
    int next = m_iTransferIndex + 1;
    if (m_bTxChangedOnly)
        while (next <= 199 && ! dc->m_bProgChanged[next])
            ++next;
    if (next > 200)
        next = 200;
    m_iTransferIndex = next;

    if (next == 200)
    {
        endTransfer (TransferEnd::finished);
        return;
    }

    transmitProgram (next);
}

// The changed flag drops when the program is sent, not when the unit confirms it.
// m_bSentProgChanged remembers it for this one program, so endTransfer can raise it again if the
// transfer stops.
void MidiReceiver::transmitProgram (int p)
{
    sendProgWrite (p);
    auto* dc = HostAccess::dataCenter();
    if (dc != nullptr && juce::isPositiveAndBelow (p, 200))
    {
        m_bSentProgChanged = dc->m_bProgChanged[p];
        dc->m_bProgChanged[p] = false;
    }
}

void MidiReceiver::endTransfer (TransferEnd how)
{
    auto* dc = HostAccess::dataCenter();
    // Copied before the flags are lowered, since the rest of the method needs to know which
    // transfer ended.
    const bool receiving = m_bRxAll;
    const bool transmitting = m_bTxAll;
    m_bRxAll = false;
    m_bTxAll = false;
    m_bTxChangedOnly = false;

    if (how == TransferEnd::finished && receiving)
    {
        // Every row holds the unit's program now; the unit's answer to the
        // mode request then has the end-of-transfer event run.
        if (m_pLibComponent != nullptr)
            m_pLibComponent->m_ListRAM->UpdateUserProg();
        requestEvent (eTimerEventTabEnable, 2);
        sendModeRequest();
        return;
    }

    if (how == TransferEnd::stopped)
    {
        // Otherwise a later message from the unit would have the request sent again.
        m_bModeReqPending = false;
        if (dc != nullptr)
        {
            if (transmitting && m_bSentProgChanged && juce::isPositiveAndBelow (m_iTransferIndex, 200))
                dc->m_bProgChanged[m_iTransferIndex] = true;   // sent, but never confirmed
            // The automatic Receive All saves the edit buffer only once the current program arrived.
            if (! dc->m_bEditBufSaved)
                saveEditBuf();
            // Receive All moved it program by program; the saved copy comes back for this one.
            dc->setCurProgNo (m_iSavedProgNo);
        }
        // A Receive All that only waited for the mode data has every program: nothing to tell.
        if ((receiving || transmitting) && m_pActionManager != nullptr)
            m_pActionManager->transferStopped (receiving, m_iTransferIndex);
    }

    // Reached by a finished transmit and by a stopped transfer; neither waits for mode data, so
    // the event is requested directly.
    requestEvent (eTimerEventBulkEnd, 200);
}

void MidiReceiver::saveEditBuf()
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr)
        return;
    // The number is taken only when no copy is held yet; a later save could record one that
    // Receive All has moved.
    if (! dc->m_bEditBufSaved)
        m_iSavedProgNo = dc->m_iCurProgNo;
    dc->PushEditBuf();
}

bool MidiReceiver::restoreEditBuf()
{
    auto* dc = HostAccess::dataCenter();
    // Only a saved copy comes back: outside a transfer it holds nothing of the user's.
    if (dc == nullptr || ! dc->m_bEditBufSaved)
        return false;
    dc->PopEditBuf();
    return true;
}

void MidiReceiver::programChosen()
{
    auto* dc = HostAccess::dataCenter();
    // Without the saved copy, restoreEditBuf answers false and the end-of-transfer event leaves
    // the chosen program in place. During a transfer the copy is kept, because the edit buffer
    // still has to come back.
    if (dc != nullptr && ! m_bRxAll && ! m_bTxAll)
        dc->m_bEditBufSaved = false;
}

void MidiReceiver::handleChannelMessage (const juce::MidiMessage& message)
{
    if (m_bRxAll || m_bTxAll)
        return;

    auto* dc = HostAccess::dataCenter();

    if (message.isController())
    {
        // Controller 0 is the high byte of bank select; & 3 keeps it in 0-3, so 5 becomes 1.
        if (message.getControllerNumber() == 0)
            dc->m_iBankNo = message.getControllerValue() & 3;
        return;
    }

    if (! message.isProgramChange())
        return;

    // A pick of a library row leaves a bank above 3, which the unit does not
    // have: its own bank is that of the program selected on it.
    const int bank = dc->m_iBankNo > 3 ? dc->m_iSelProgNo / 100 : dc->m_iBankNo;
    // Bank 2 and program 37 make 237; program 105 counts as 5, so bank 2 gives 205. With m_iBankNo
    // at 5 and program 250 selected, 250 / 100 again gives bank 2.
    const int n = message.getProgramChangeNumber() % 100 + bank * 100;
    if (n == dc->m_iCurProgNo)
        return;

    programChosen();
    dc->setCurProgNo (n);
    dc->m_iSelProgNo = n % 400;

    unsigned char program[32];
    if (n < 200 && m_pLibComponent != nullptr)
    {
        for (int j = 0; j < 32; ++j)
            program[j] = (unsigned char) m_pLibComponent->m_ListRAM->getProgParam (n, j);
        dc->UpdateEditBuf (program);
    }
    else if (n >= 200 && n < 400)
    {
        std::memcpy (program, m_ucROMProgDataN[n - 200], 32);
        dc->UpdateEditBuf (program);
    }

    sendChangeMessage();
    requestEvent (eTimerEventSelectRow, 1);
}
