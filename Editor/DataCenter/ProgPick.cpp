/*
 * Passes a picked record's bytes to the edit buffer and announces the pick; the two steps are
 * separate calls, and each does nothing while its target is missing.
 */
#include "ProgPick.h"

#include <juce_events/juce_events.h>

#include "CProgParamColumn.h"
#include "DataCenter.h"
#include "HostAccess.h"
#include "ProgRecords.h"

void ProgPick::loadEditBuf (CProgParamColumn& record)
{
    if (auto* dc = HostAccess::dataCenter())
    {
        unsigned char bytes[CProgParamColumn::kProgBytes];
        ProgRecords::toBytes (record, bytes);
        dc->UpdateEditBuf (bytes);
    }
}

void ProgPick::sendProgPicked()
{
    if (auto* broadcaster = HostAccess::progPickBroadcaster())
        broadcaster->sendChangeMessage();
}
