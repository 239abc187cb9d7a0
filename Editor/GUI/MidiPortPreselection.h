#pragma once

#include <juce_core/juce_core.h>

// Which port the MIDI Setup dialog selects when it opens: the last one whose
// name shows the unit, else the first one.
class MidiPortPreselection
{
public:
    // Position in the list of the last name that contains "ZR lumo" or
    // "ZR quado" (exact case, anywhere in the name); 0 when no name does;
    // -1 for an empty list.
    static int findPreselectedPort (const juce::StringArray& names);

private:
    MidiPortPreselection() = delete;
};
