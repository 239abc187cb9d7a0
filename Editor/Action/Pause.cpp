/*
 * Sleeps the calling thread or calls the installed handler instead, which a function-local static
 * keeps ready from its first use.
 */
#include "Pause.h"

#include <juce_core/juce_core.h>

namespace
{
    std::function<void (int)>& handler()
    {
        static std::function<void (int)> h;
        return h;
    }
}

void Pause::wait (int milliseconds)
{
    if (auto& h = handler())
        h (milliseconds);
    else
        juce::Thread::sleep (milliseconds);
}

void Pause::setHandler (std::function<void (int)> h)
{
    handler() = std::move (h);
}
