#include "XEventQueueWatch.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1   // the framework's X window system and its X library bindings
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
namespace juce
{
    // The framework's hidden window; what arrives for it, the framework drops.
    extern ::Window juce_messageWindowHandle;
}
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
    wakeForQueuedEvents();
}

int XEventQueueWatch::wakeForQueuedEvents()
{
   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr || juce::juce_messageWindowHandle == 0)
        return 0;

    auto* display = windowSystem->getDisplay();
    auto* x11 = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    const int waiting = x11->xEventsQueued (display, QueuedAlready);   // reads nothing from the socket
    if (waiting > 0)
    {
        // With no event mask the server hands it to the window's own client: this one.
        XEvent wake {};
        wake.xclient.type = ClientMessage;
        wake.xclient.display = display;
        wake.xclient.window = juce::juce_messageWindowHandle;
        wake.xclient.message_type = 0;
        wake.xclient.format = 32;
        x11->xSendEvent (display, juce::juce_messageWindowHandle, False, NoEventMask, &wake);
        x11->xFlush (display);
    }
    return waiting;
   #else
    return 0;
   #endif
}
