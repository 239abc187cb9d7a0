#pragma once

#include <functional>

// Runs the message loop until done() answers true; false on time-out.
bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMs = 10000);
