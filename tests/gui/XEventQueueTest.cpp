// Input that Xlib has already read off the display connection, with nothing
// more coming from the X server: the program must still see it, because the
// message loop asks Xlib before it sleeps. Needs a display; run by
// dialog_window_test.sh.

#include "MessagePump.h"

#include <gtest/gtest.h>
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1   // the framework's X window system and its X library bindings
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    class ClickTarget : public juce::Component
    {
    public:
        void mouseDown (const juce::MouseEvent&) override { ++downs; }
        void mouseUp (const juce::MouseEvent&) override
        {
            ++ups;
            if (isCurrentlyModal())
                exitModalState (1);
        }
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

    // The click reaches this connection and Xlib reads it, as a paint's
    // completion check does, so the socket the framework sleeps on has nothing
    // left. The loop does not run meanwhile, so nothing takes it out early.
    // Answers whether both events wait in Xlib's queue.
    bool strandClickInXlib (::Window window)
    {
        clickFromOutside (window, 20, 20);
        for (int i = 0; i < 2000 && eventsInXlibQueue (QueuedAfterReading) < 2; ++i)
            juce::Thread::sleep (10);
        return eventsInXlibQueue (QueuedAlready) >= 2;
    }

    class XEventQueue : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (juce::SystemStats::getEnvironmentVariable ("SOUNDEDITOR_WINDOW_TESTS", {}) != "1")
                GTEST_SKIP() << "window tests run under a display, from dialog_window_test.sh";

            target.setName ("SoundEditor X event queue under test");
            target.setBounds (60, 60, 200, 120);
            target.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            target.setVisible (true);
            auto* peer = target.getPeer();
            ASSERT_NE (nullptr, peer);
            window = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();

            // Until the first paints are done and the connection is quiet.
            auto quietSince = juce::Time::getMillisecondCounter();
            ASSERT_TRUE (pumpMessagesUntil ([&] {
                if (eventsInXlibQueue (QueuedAfterReading) > 0 || target.isShowing() == false)
                    quietSince = juce::Time::getMillisecondCounter();
                return juce::Time::getMillisecondCounter() - quietSince > 500;
            }, 20000)) << "the window never settled";
        }

        void TearDown() override
        {
            if (target.isOnDesktop())
                target.removeFromDesktop();
        }

        ClickTarget target;
        ::Window window = 0;
    };

    // Strands a click from inside a modal loop, then gives the loop up to 10 s to see it.
    class ModalClickDriver : private juce::Timer
    {
    public:
        ModalClickDriver (ClickTarget& t, ::Window w) : target (t), window (w) { startTimer (1); }

        bool stranded = false;

    private:
        void timerCallback() override
        {
            if (! clicked)
            {
                clicked = true;
                stranded = strandClickInXlib (window);
                startTimer (10000);
                return;
            }
            stopTimer();
            target.exitModalState (0);
        }

        ClickTarget& target;
        ::Window window;
        bool clicked = false;
    };
}

TEST_F (XEventQueue, ClickAlreadyReadByXlibIsHandledWithoutFurtherTraffic)
{
    ASSERT_TRUE (strandClickInXlib (window)) << "the click never reached this connection";
    EXPECT_EQ (0, target.downs);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return target.downs == 1 && target.ups == 1; }, 10000))
        << "the click waits in Xlib's queue: " << target.downs << " presses and " << target.ups << " releases seen";
    EXPECT_EQ (0, eventsInXlibQueue (QueuedAlready));
}

TEST_F (XEventQueue, ClickAlreadyReadByXlibIsHandledInAModalLoop)
{
    ModalClickDriver driver (target, window);
    target.enterModalState (false);
    const int result = target.runModalLoop();
    ASSERT_TRUE (driver.stranded) << "the click never reached this connection";
    EXPECT_EQ (1, result) << "the modal loop never saw the click: " << target.downs << " presses and "
                          << target.ups << " releases seen";
}

