#pragma once

#include <juce_events/juce_events.h>

// Hands on the X events that Xlib has already read off the display
// connection but the framework has not seen.
//
// The framework sleeps until the connection's socket has bytes to read. Some
// of its own calls (the check for a finished paint, a sync) read the socket
// and leave any input they find in Xlib's queue; those events then wait for
// the next bytes from the X server, a mouse move say, and a click can go
// unanswered until the user moves the mouse. The watch looks at that queue
// every few milliseconds, without reading the socket, and has the framework
// handle what waits there.
//
// Message thread only. Does nothing where the framework does not use X.
class XEventQueueWatch : private juce::Timer
{
public:
    static constexpr int kIntervalMs = 20;

    XEventQueueWatch();
    ~XEventQueueWatch() override;

    // Has the framework handle the events waiting in Xlib's queue now;
    // answers how many were waiting.
    static int dispatchQueuedEvents();

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XEventQueueWatch)
};
