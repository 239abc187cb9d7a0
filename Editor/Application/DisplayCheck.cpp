#include "DisplayCheck.h"

#include "Application.h"

#include <dlfcn.h>

namespace
{
    // The X11 client library, loaded as the framework loads it, so that the
    // program links against no X11 library of its own.
    bool canOpenDisplay (const char* displayName)
    {
        using OpenDisplay = void* (*) (const char*);
        using CloseDisplay = int (*) (void*);

        // Stays loaded: the framework loads the same library right after.
        static void* const library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr)
            return false;

        auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
        auto closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (library, "XCloseDisplay"));
        if (openDisplay == nullptr || closeDisplay == nullptr)
            return false;

        void* display = openDisplay (displayName);
        if (display == nullptr)
            return false;
        closeDisplay (display);
        return true;
    }
}

juce::String DisplayCheck::problem (const char* displayName)
{
    const juce::String start = juce::String (Application::kApplicationName)
                             + " needs a graphical display (X11), but ";

    if (displayName == nullptr || *displayName == 0)
        return start + "DISPLAY is not set.";
    if (! canOpenDisplay (displayName))
        return start + "the display \"" + juce::String (displayName) + "\" (DISPLAY) cannot be reached.";
    return {};
}
