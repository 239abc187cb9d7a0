/*
 * Pumps the JUCE message loop in 2 ms slices between checks, so queued callbacks can make the
 * condition true.
 */
#include "DispatchLoop.h"

#include <juce_events/juce_events.h>

bool DispatchLoop::runUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        // The last slice may have made it true.
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    return true;
}

void DispatchLoop::runFor (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}
