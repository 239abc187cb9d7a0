/*
 * Scans the whole list without stopping, so a later match replaces an earlier one.
 */
#include "MidiPortPreselection.h"

int MidiPortPreselection::findPreselectedPort (const juce::StringArray& names)
{
    if (names.isEmpty())
        return -1;

    int chosen = 0;
    for (int j = 0; j < names.size(); ++j)
        if (names[j].contains ("ZR lumo") || names[j].contains ("ZR quado"))
            chosen = j;
    return chosen;
}
