// The message loop never sleeps while Xlib holds X events.
//
// What goes wrong. The framework's Linux run loop sleeps in poll() on its
// descriptors, the X connection's among them, and takes X events out of Xlib
// only in that connection's descriptor callback, which runs only when poll()
// reports the socket readable (juce_events/native/juce_linux_Messaging.cpp,
// InternalRunLoop::sleepUntilNextEvent and dispatchPendingEvents; the callback
// is registered in juce_gui_basics/native/x11/juce_linux_XWindowSystem.cpp).
// Every Xlib round trip made elsewhere on the message thread (the Desktop
// timer's XQueryPointer, the paint-completion check, XSync in toFront and
// setIcon) reads what the server has sent, input included, into Xlib's queue
// and leaves the socket empty. The loop then sleeps with a click in Xlib's
// queue until the server sends something else, a mouse move say.
//
// The fix. The build links every program with -Wl,--wrap=poll, so the
// framework's calls of poll() come here. On the message thread, when the X
// connection is among the descriptors asked for input, XPending (which flushes,
// reads without blocking what the socket holds, and counts what Xlib and XCB
// hold) is asked first; when events wait, the connection is reported readable
// without sleeping, so the framework's own callback takes them in the loop's
// own turn, in every loop, modal loops included. Everything else goes to the
// real poll() unchanged. Cost: one XPending per poll() of the message thread,
// a flush and one non-blocking read when nothing waits.
//
// Why a wrapper and not a patched copy of the run loop: the wrapper is one small
// file that works with the framework's sources as installed, and a newer
// framework needs no merge; a copy would have to follow every change of the
// module's run loop.

#include <poll.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1   // the framework's X window system and its X library bindings
#include <juce_gui_basics/juce_gui_basics.h>

extern "C" int __real_poll (struct pollfd* fds, nfds_t count, int timeoutMs);
extern "C" int __wrap_poll (struct pollfd* fds, nfds_t count, int timeoutMs);

namespace
{
    bool onMessageThread()
    {
        auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
        return messageManager != nullptr && messageManager->isThisTheMessageThread();
    }

    // The entry of the X connection asked for input, or null.
    struct pollfd* findXConnection (struct pollfd* fds, nfds_t count, ::Display*& display)
    {
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
        if (display == nullptr)
            return nullptr;

        const int xfd = juce::X11Symbols::getInstance()->xConnectionNumber (display);
        for (nfds_t i = 0; i < count; ++i)
            if (fds[i].fd == xfd && (fds[i].events & POLLIN) != 0)
                return fds + i;
        return nullptr;
    }

    bool xlibHoldsEvents (::Display* display)
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        return juce::X11Symbols::getInstance()->xPending (display) > 0;
    }
}

extern "C" int __wrap_poll (struct pollfd* fds, nfds_t count, int timeoutMs)
{
    if (! onMessageThread())
        return __real_poll (fds, count, timeoutMs);

    ::Display* display = nullptr;
    auto* xConnection = findXConnection (fds, count, display);
    if (xConnection == nullptr || ! xlibHoldsEvents (display))
        return __real_poll (fds, count, timeoutMs);

    // Events wait: the other descriptors are looked at without sleeping.
    int ready = __real_poll (fds, count, 0);
    if (ready < 0)
    {
        for (nfds_t i = 0; i < count; ++i)
            fds[i].revents = 0;
        ready = 0;
    }
    if (xConnection->revents == 0)
        ++ready;
    xConnection->revents |= POLLIN;
    return ready;
}

