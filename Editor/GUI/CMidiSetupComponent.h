#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The MIDI Setup dialog: a hidden child of the main component, shown modally. Message thread only,
// but for handleIncomingMidiMessage.
class CMidiSetupComponent : public juce::Component,
                            public juce::MidiInputCallback
{
public:
    CMidiSetupComponent();
    ~CMidiSetupComponent() override;

    // The MIDI thread: drops every message of an input the dialog holds.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;

    bool m_bFirstSetup = true;
    juce::TextButton* m_ButtonOK = nullptr;   // owned

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CMidiSetupComponent)
};
