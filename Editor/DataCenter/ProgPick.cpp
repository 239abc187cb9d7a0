/*
 * Guards and carries out a pick from a program list; each host object is looked up per call, and a
 * missing one skips its step.
 */
#include "ProgPick.h"

#include <juce_events/juce_events.h>

#include "CProgParamColumn.h"
#include "DataCenter.h"
#include "HostAccess.h"
#include "MidiReceiver.h"
#include "ProgRecords.h"

bool ProgPick::isRefused()
{
    auto* rx = HostAccess::midiReceiver();
    return rx != nullptr && (rx->m_bRxAll || rx->m_bTxAll);
}

void ProgPick::loadEditBuf (CProgParamColumn& record)
{
    if (auto* rx = HostAccess::midiReceiver())
        rx->programChosen();
    if (auto* dc = HostAccess::dataCenter())
    {
        unsigned char bytes[CProgParamColumn::kProgBytes];
        ProgRecords::toBytes (record, bytes);
        dc->UpdateEditBuf (bytes);
    }
}

void ProgPick::sendProgPicked()
{
    // Listeners hear later, on the message thread; sends made before then arrive as one.
    if (auto* broadcaster = HostAccess::progPickBroadcaster())
        broadcaster->sendChangeMessage();
}
