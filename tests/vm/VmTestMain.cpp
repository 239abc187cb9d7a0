/*
 * Parses the options first, so GoogleTest sees the remaining arguments, and keeps JUCE initialised
 * while the tests run.
 */
#include "VmTestOptions.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

int main (int argc, char** argv)
{
    VmTestOptions::parse (argc, argv);
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    std::printf ("Unit model: %s, its port: \"%s\"\n", VmTestOptions::model.toRawUTF8(),
                 VmTestOptions::unitPortName.toRawUTF8());
    return RUN_ALL_TESTS();
}
