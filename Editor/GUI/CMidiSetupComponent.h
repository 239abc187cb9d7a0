#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The MIDI Setup dialog: a hidden child of the main component, shown modally.
// Its combos replace the device link's ports at once; the input it opens
// delivers to the dialog, which drops every message, until OK hands both
// ports back to the device link. Message thread only, but for handleIncomingMidiMessage.
class CMidiSetupComponent : public juce::Component,
                            public juce::MidiInputCallback,
                            public juce::Button::Listener,
                            public juce::ComboBox::Listener
{
public:
    CMidiSetupComponent();
    ~CMidiSetupComponent() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    // The MIDI thread: drops every message of an input the dialog holds.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged) override;

    juce::StringArray m_MidiInNames;    // read once, by the constructor
    juce::StringArray m_MidiOutNames;   // read once, by the constructor
    bool m_bFirstSetup = true;
    juce::TextButton* m_ButtonOK = nullptr;       // owned
    juce::ComboBox* m_MidiInDevice = nullptr;     // owned
    juce::ComboBox* m_MidiOutDevice = nullptr;    // owned

private:
    // Fade-out and the end of the modal state.
    void close();
    // The device link's input replaced by input `index`, delivering to this dialog.
    void takeInput (int index);
    // Where the system lists the port each combo shows now; -1 when it lists none of that name.
    int inputPositionNow();
    int outputPositionNow();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CMidiSetupComponent)
};
