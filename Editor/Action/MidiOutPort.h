#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// An open MIDI output; sendMessageNow sends at once on the calling thread.
class MidiOutPort
{
public:
    virtual ~MidiOutPort() = default;
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
    virtual juce::String getName() const = 0;
};
