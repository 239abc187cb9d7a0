/*
 * Each delivered change message raises the count and replaces the remembered sender.
 */
#include "NotificationCounter.h"

void NotificationCounter::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    ++m_iCount;
    m_pLastSource = source;
}
