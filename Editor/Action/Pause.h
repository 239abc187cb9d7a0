#pragma once

#include <functional>

// Every wait the device link and the panels make goes through here, so that
// tests can record the pauses and skip the sleeping.
class Pause
{
public:
    static void wait (int milliseconds);

    // Replaces the sleep; an empty function restores it. Set before any thread waits.
    static void setHandler (std::function<void (int)> handler);

private:
    Pause() = delete;
};
