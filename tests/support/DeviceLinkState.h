#pragma once

#include <juce_core/juce_core.h>

class ActionManager;
class DataCenter;
class MidiReceiver;
class ZRLibComponent;

// Everything an incoming message may change, as text: the data model, the
// receiver's fields, the device program list and the pending event. Two
// captures compare equal when nothing changed in between.
class DeviceLinkState
{
public:
    static juce::String capture (MidiReceiver& rx, DataCenter& dc, ZRLibComponent* lib, ActionManager* actions);

private:
    DeviceLinkState() = delete;
};
