// Input that Xlib has already read off the display connection, with nothing
// more coming from the X server: the program must still see it. Needs a
// display; run by dialog_window_test.sh.

#include "MessagePump.h"
#include "XEventQueueWatch.h"

#include <gtest/gtest.h>
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1   // the framework's X window system and its X library bindings
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    class ClickTarget : public juce::Component
    {
    public:
        void mouseDown (const juce::MouseEvent&) override { ++downs; }
        void mouseUp (const juce::MouseEvent&) override { ++ups; }
        int downs = 0;
        int ups = 0;
    };

    int eventsInXlibQueue (int mode)
    {
        auto* display = juce::XWindowSystem::getInstance()->getDisplay();
        juce::XWindowSystemUtilities::ScopedXLock lock;
        return juce::X11Symbols::getInstance()->xEventsQueued (display, mode);
    }

    // A press and a release of the left button at (x, y) of the window,
    // sent from a connection of its own, as the X server would send a click.
    void clickFromOutside (::Window window, int x, int y)
    {
        auto* x11 = juce::X11Symbols::getInstance();
        auto* other = x11->xOpenDisplay (nullptr);
        ASSERT_NE (nullptr, other);
        for (const auto type : { ButtonPress, ButtonRelease })
        {
            XEvent e {};
            e.xbutton.type = type;
            e.xbutton.display = other;
            e.xbutton.window = window;
            e.xbutton.root = x11->xDefaultRootWindow (other);
            e.xbutton.x = x;
            e.xbutton.y = y;
            e.xbutton.button = Button1;
            e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
            e.xbutton.same_screen = True;
            x11->xSendEvent (other, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
        }
        x11->xSync (other, False);   // the server has sent both on by now
        x11->xCloseDisplay (other);
    }
}

TEST (XEventQueue, ClickAlreadyReadByXlibIsHandledWithoutFurtherTraffic)
{
    if (juce::SystemStats::getEnvironmentVariable ("SOUNDEDITOR_WINDOW_TESTS", {}) != "1")
        GTEST_SKIP() << "window tests run under a display, from dialog_window_test.sh";

    XEventQueueWatch watch;
    ClickTarget target;
    target.setName ("SoundEditor X event queue under test");
    target.setBounds (60, 60, 200, 120);
    target.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    target.setVisible (true);
    auto* peer = target.getPeer();
    ASSERT_NE (nullptr, peer);
    const auto window = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();

    // Until the first paints are done and the connection is quiet.
    auto quietSince = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (pumpMessagesUntil ([&] {
        if (eventsInXlibQueue (QueuedAfterReading) > 0 || target.isShowing() == false)
            quietSince = juce::Time::getMillisecondCounter();
        return juce::Time::getMillisecondCounter() - quietSince > 500;
    }, 20000)) << "the window never settled";

    clickFromOutside (window, 20, 20);

    // What a paint's completion check does: the bytes are read into Xlib's
    // queue, so the socket the framework sleeps on has nothing left.
    // The loop does not run meanwhile, so nothing takes them out early.
    for (int i = 0; i < 2000 && eventsInXlibQueue (QueuedAfterReading) < 2; ++i)
        juce::Thread::sleep (10);
    ASSERT_GE (eventsInXlibQueue (QueuedAlready), 2) << "the click never reached this connection";
    EXPECT_EQ (0, target.downs);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return target.downs == 1 && target.ups == 1; }, 10000))
        << "the click waits in Xlib's queue: " << target.downs << " presses and " << target.ups << " releases seen";
    EXPECT_EQ (0, eventsInXlibQueue (QueuedAlready));

    target.removeFromDesktop();
}
