#pragma once

#include <juce_core/juce_core.h>

// An open MIDI input. It delivers to the callback it was opened with, on a
// thread of its own. stop() and the destructor wait for a delivery in progress.
class MidiInPort
{
public:
    virtual ~MidiInPort() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual juce::String getName() const = 0;
};
