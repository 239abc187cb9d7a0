#pragma once

#include <juce_events/juce_events.h>

// Wakes the message loop for X events that Xlib has already read off the
// display connection but the framework has not seen.
//
// The framework sleeps until the connection's socket has bytes to read. Some
// of its own calls (the check for a finished paint, a sync) read the socket
// and leave any input they find in Xlib's queue; those events then wait for
// the next bytes from the X server, a mouse move say, and a click can go
// unanswered until the user moves the mouse. The watch looks at that queue
// every few milliseconds, without reading the socket, and when something
// waits there it sends the framework's hidden message window an event of its
// own: its arrival wakes the loop, which then takes everything Xlib holds, in
// the loop's own turn and not from inside a timer.
//
// Message thread only. Does nothing where the framework does not use X.
class XEventQueueWatch : private juce::Timer
{
public:
    static constexpr int kIntervalMs = 20;

    XEventQueueWatch();
    ~XEventQueueWatch() override;

    // Wakes the loop if events wait in Xlib's queue; answers how many wait.
    static int wakeForQueuedEvents();

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XEventQueueWatch)
};
