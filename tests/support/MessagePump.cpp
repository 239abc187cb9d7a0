/*
 * Alternates between testing the condition and running the message loop for 2 ms, so a condition
 * already met returns before anything is dispatched.
 */
#include "MessagePump.h"

#include <juce_events/juce_events.h>

bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    return true;
}
