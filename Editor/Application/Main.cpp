#include "Application.h"
#include "DisplayCheck.h"
#include "InstanceLock.h"

#include <cstdio>
#include <cstdlib>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wmissing-prototypes")
JUCE_CREATE_APPLICATION_DEFINE (Application)
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

// Before the framework starts: a display to draw on, and no other running
// copy of this user's. Either failing ends the process with one line on the terminal.
int main (int argc, char* argv[])
{
    const juce::String displayProblem = DisplayCheck::problem (std::getenv ("DISPLAY"));
    if (displayProblem.isNotEmpty())
    {
        std::fprintf (stderr, "%s\n", displayProblem.toRawUTF8());
        return 1;
    }

    const InstanceLock lock (InstanceLock::defaultLockFile());
    if (lock.getState() == InstanceLock::State::heldElsewhere)
    {
        std::fprintf (stderr, "%s is already running.\n", Application::kApplicationName);
        return 0;
    }

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
