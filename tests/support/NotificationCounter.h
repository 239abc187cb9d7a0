#pragma once

#include <juce_events/juce_events.h>

// Counts the change messages a broadcaster delivers to it.
class NotificationCounter : public juce::ChangeListener
{
public:
    NotificationCounter() = default;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    int m_iCount = 0;
    juce::ChangeBroadcaster* m_pLastSource = nullptr;   // not owned

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotificationCounter)
};
