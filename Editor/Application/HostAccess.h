#pragma once

class DataCenter;
class MidiReceiver;
class ZRLibComponent;
class MainComponent;

namespace juce { class ChangeBroadcaster; }

// The long-lived objects as reached through the root object, each null while
// the root object or any object on the way to it is missing. Message thread only.
class HostAccess
{
public:
    static DataCenter* dataCenter();
    static MidiReceiver* midiReceiver();
    // The librarian panel, once the main component has handed it to the device link.
    static ZRLibComponent* libComponent();
    // The main component, along the window chain.
    static MainComponent* mainComponent();
    // The root object's broadcaster of programs picked in a list.
    static juce::ChangeBroadcaster* progPickBroadcaster();

private:
    HostAccess() = delete;
};
