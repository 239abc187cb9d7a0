/*
 * Turns a position in an older list into a current one by name and occurrence count.
 */
#include "MidiPortByName.h"

int MidiPortByName::findNow (const juce::StringArray& listed, int position, const juce::StringArray& now)
{
    if (! juce::isPositiveAndBelow (position, listed.size()))
        return -1;

    const auto& name = listed[position];
    int occurrence = 0;
    for (int i = 0; i < position; ++i)
        if (listed[i] == name)
            ++occurrence;

    // The count drops only on a matching name, because the name is tested first.
    for (int i = 0; i < now.size(); ++i)
        if (now[i] == name && occurrence-- == 0)
            return i;
    return -1;
}
