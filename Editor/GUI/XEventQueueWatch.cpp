#include "XEventQueueWatch.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1   // the framework's X window system and its X library bindings
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 // The framework's own entry to the callback it runs when the X connection
 // has bytes to read; that callback takes every event Xlib holds.
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

XEventQueueWatch::XEventQueueWatch()
{
   #if JUCE_LINUX || JUCE_BSD
    startTimer (kIntervalMs);
   #endif
}

XEventQueueWatch::~XEventQueueWatch()
{
    stopTimer();
}

void XEventQueueWatch::timerCallback()
{
    dispatchQueuedEvents();
}

int XEventQueueWatch::dispatchQueuedEvents()
{
   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return 0;

    auto* display = windowSystem->getDisplay();
    auto* x11 = juce::X11Symbols::getInstance();
    int waiting = 0;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        waiting = x11->xEventsQueued (display, QueuedAlready);   // reads nothing from the socket
    }
    if (waiting > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x11->xConnectionNumber (display));
    return waiting;
   #else
    return 0;
   #endif
}
