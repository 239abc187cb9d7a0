#pragma once

#include <juce_core/juce_core.h>

// Finds a port of the MIDI Setup dialog's lists again in the system's list as
// it stands now: ports come and go, and their positions shift with them.
class MidiPortByName
{
public:
    // The position in `now` of the port at `position` in `listed`: the same
    // occurrence of the same name (the second of two "USB MIDI" stays the
    // second). -1 when `now` holds fewer ports of that name, or for a
    // position outside `listed`.
    static int findNow (const juce::StringArray& listed, int position, const juce::StringArray& now);

private:
    MidiPortByName() = delete;
};
