#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The About dialog: a hidden child of the main component, shown modally. Its
// texts follow the data model at every paint. Message thread only.
class CAboutDialogComponent : public juce::Component,
                              public juce::Button::Listener
{
public:
    CAboutDialogComponent();
    ~CAboutDialogComponent() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;

    juce::TextButton* m_ButtonOK = nullptr;        // owned
    juce::Label* m_LabelTitle = nullptr;           // owned
    juce::Label* m_LabelVersion = nullptr;         // owned
    juce::Label* m_LabelConnection = nullptr;      // owned
    juce::Label* m_LabelUnitVersion = nullptr;     // owned

private:
    // Fade-out and the end of the modal state.
    void close();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CAboutDialogComponent)
};
