#pragma once

#include <functional>

// Runs the message loop of the calling (message) thread until a condition holds.
class DispatchLoop
{
public:
    // Answers whether the condition held within the time.
    static bool runUntil (const std::function<bool()>& condition, int timeoutMs);

    // Runs the loop for the given time.
    static void runFor (int ms);

private:
    DispatchLoop() = delete;
};
