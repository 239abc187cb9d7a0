#pragma once

namespace juce { class ChangeBroadcaster; class File; }

class ActionManager;
class CProgNameTable;
class CProgNameTable2;
class DataCenter;
class MidiReceiver;
class ZRLibComponent;
class MainComponent;

// The long-lived objects as reached through the root object, each null while
// the root object or any object on the way to it is missing. Message thread only.
class HostAccess
{
public:
    static DataCenter* dataCenter();
    static MidiReceiver* midiReceiver();
    // The library file to read at start, or no file.
    static juce::File startupFile();
    // The sender of the program-picked notification.
    static juce::ChangeBroadcaster* progPickBroadcaster();
    // The librarian panel, once the main component has handed it to the device link.
    static ZRLibComponent* libComponent();
    // The two program lists of the librarian panel.
    static CProgNameTable* deviceList();
    static CProgNameTable2* factoryList();
    // The command target, once the main component has handed it to the device link.
    static ActionManager* actionManager();
    // The main component, along the window chain.
    static MainComponent* mainComponent();

private:
    HostAccess() = delete;
};
