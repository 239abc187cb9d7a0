#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor panel's rotary knob: whole numbers from 0 to a maximum of its own,
// drawn from a strip of 31 frames. Message thread only.
class ZRKnob : public juce::Slider,
               public juce::ChangeListener,
               public juce::Slider::Listener
{
public:
    static constexpr int kNumFrames = 31;
    static constexpr int kFrameSize = 41;

    ZRKnob();
    ~ZRKnob() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    juce::String getTextFromValue (double value) override;

    // Cuts the value toward zero and to m_iMaxValue, then sets it as the
    // framework slider does. Always call it on a ZRKnob pointer.
    virtual void setValue (double newValue, bool sendUpdateMessage, bool sendMessageSynchronously);

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void sliderValueChanged (juce::Slider* slider) override;

    // The frame of the strip drawn for a value under a maximum (m of 0 or less counts as 31).
    static int frameFor (int value, int maximum);

    juce::uint32 m_iEditorID = 0;   // the paired value field's component id; set by the owner
    int m_iMaxValue = 31;           // the highest value the knob takes; set by the owner

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKnob)
};
