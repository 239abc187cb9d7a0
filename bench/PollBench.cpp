// What the message loop pays for asking Xlib before each poll(): one poll() of
// the X connection without sleeping, through the wrapper the framework's calls
// go to, against the system's poll() alone. Needs a display.

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1   // the framework's X window system
#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>
#include <poll.h>

extern "C" int __real_poll (struct pollfd* fds, nfds_t count, int timeoutMs);

namespace
{
    void pollXConnection (benchmark::State& state, bool throughWrapper)
    {
        auto* display = juce::XWindowSystem::getInstance()->getDisplay();
        if (display == nullptr)
        {
            state.SkipWithError ("no display");
            return;
        }
        pollfd fds[] = { { juce::X11Symbols::getInstance()->xConnectionNumber (display), POLLIN, 0 } };
        for (auto _ : state)
        {
            fds[0].revents = 0;
            benchmark::DoNotOptimize (throughWrapper ? poll (fds, 1, 0) : __real_poll (fds, 1, 0));
        }
    }

    void BM_MessageLoopPoll_WithXPending (benchmark::State& state) { pollXConnection (state, true); }
    void BM_MessageLoopPoll_SystemOnly (benchmark::State& state) { pollXConnection (state, false); }
}

BENCHMARK (BM_MessageLoopPoll_WithXPending);
BENCHMARK (BM_MessageLoopPoll_SystemOnly);
