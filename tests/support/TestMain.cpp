#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

namespace
{
    // Never called: its presence makes JUCE install its X error handlers.
    juce::JUCEApplicationBase* noApplication() { return nullptr; }
}

int main (int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = &noApplication;
    // The framework unloads libX11 at the end, before the leak check; kept
    // loaded, what the library holds for the process's life can still be told
    // by its name (lsan.supp).
    [[maybe_unused]] void* const keepX11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NODELETE);
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
