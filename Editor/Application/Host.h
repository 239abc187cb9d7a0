#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

class DataCenter;
class GuiController;
class MidiReceiver;

// The single root object: creates and owns the long-lived objects. Message thread only.
class Host
{
public:
    static Host* createInstance();
    static Host* getInstance();
    static void destroyInstance();

    void run();

    DataCenter* m_pDataCenter = nullptr;                       // owned
    GuiController* m_pGuiController = nullptr;                 // owned
    MidiReceiver* m_pMidiReceiver = nullptr;                   // owned
    juce::ChangeBroadcaster* m_pProgPickBroadcaster = nullptr; // owned
    juce::File m_StartupFile;

    virtual ~Host();

private:
    Host();

    static std::atomic<Host*> m_instance;   // written on the message thread; read by the MIDI input's thread too

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Host)
};
