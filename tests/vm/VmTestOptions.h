#pragma once

#include <juce_core/juce_core.h>

// What the VM test program was asked to do, read from its command line.
class VmTestOptions
{
public:
    // Reads and removes "--model=lumo" or "--model=quado" (lumo when absent).
    static void parse (int& argc, char** argv);

    static juce::String model;        // "lumo" or "quado"
    static juce::String unitPortName; // the unit's port name for that model

private:
    VmTestOptions() = delete;
};
