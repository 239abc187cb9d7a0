/*
 * Takes --model= out of the arguments and derives the port name from it: "quado" gives "ZR quado
 * MIDI 1". Other arguments move down in place.
 */
#include "VmTestOptions.h"

juce::String VmTestOptions::model = "lumo";
juce::String VmTestOptions::unitPortName = "ZR lumo MIDI 1";

void VmTestOptions::parse (int& argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg.startsWith ("--model="))
            model = arg.fromFirstOccurrenceOf ("=", false, false);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    unitPortName = "ZR " + model + " MIDI 1";
}
