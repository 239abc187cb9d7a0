#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class DispCenter;
class ZRKnob;

// The editor page: on/off switch, type and values of the current program's six
// effect blocks, plus noise reduction and level. Every change made here goes
// into the edit buffer and to the unit; the reload sets every control from the
// edit buffer. Message thread only.
class EditParamComponent : public juce::Component,
                           public juce::ChangeListener,
                           public juce::Button::Listener,
                           public juce::Slider::Listener,
                           public juce::TextEditor::Listener,
                           public juce::ComboBox::Listener
{
public:
    EditParamComponent();
    ~EditParamComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The reload from the edit buffer; the argument is ignored.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    // Typed value: the field's text goes to its knob.
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    // Field left: shows its knob's value again.
    void textEditorFocusLost (juce::TextEditor& editor) override;
    // Switch change: the block's bit of program byte 11.
    void buttonClicked (juce::Button* button) override;
    // Knob change: shown, stored and sent.
    void sliderValueChanged (juce::Slider* slider) override;
    // Type change.
    void comboBoxChanged (juce::ComboBox* comboBox) override;

    //==============================================================================
    // The amp captions follow the amp type's low byte.
    enum class CaptionSet { standard, midFrequency, synth };
    static CaptionSet captionSetFor (int ampType);

    struct Caption
    {
        const char* text;
        float fontHeight;
        int x, y, width, height;
    };
    // The four amp captions of a set, over gain, treble, middle and bass.
    static const Caption* getAmpCaptions (CaptionSet set);
    // The four captions drawn whatever the types.
    static const Caption* getFixedCaptions();
    static constexpr int kNumCaptions = 4;

    // The identifier of a value field, which its knob records in m_iEditorID; 0 for other components.
    static juce::uint32 getEditorID (const juce::Component& component);

    //==============================================================================
    int m_iLastEditorID = 0;
    DispCenter* m_pDispCenter = nullptr;

    juce::TextButton* m_ButtonCab = nullptr;
    juce::TextButton* m_ButtonDyn = nullptr;
    juce::TextButton* m_ButtonAmp = nullptr;
    juce::TextButton* m_ButtonMod = nullptr;
    juce::TextButton* m_ButtonDelay = nullptr;
    juce::TextButton* m_ButtonRev = nullptr;

    ZRKnob* m_KnobLevel = nullptr;
    ZRKnob* m_KnobDyn = nullptr;

    juce::ComboBox* m_ZRDynType = nullptr;
    juce::ComboBox* m_ZRAmpType = nullptr;
    juce::ComboBox* m_ZRCabType = nullptr;
    juce::ComboBox* m_ZRModType = nullptr;
    juce::ComboBox* m_ZRDlyType = nullptr;
    juce::ComboBox* m_ZRRevType = nullptr;

    ZRKnob* m_KnobNR = nullptr;
    ZRKnob* m_KnobGain = nullptr;
    ZRKnob* m_KnobTreble = nullptr;
    ZRKnob* m_KnobMiddle = nullptr;
    ZRKnob* m_KnobBass = nullptr;
    ZRKnob* m_KnobRev = nullptr;
    ZRKnob* m_KnobMod = nullptr;
    ZRKnob* m_KnobFxLevel = nullptr;
    ZRKnob* m_KnobTime = nullptr;
    ZRKnob* m_KnobCab = nullptr;

    juce::TextEditor* m_EditDyn = nullptr;
    juce::TextEditor* m_EditCab = nullptr;
    juce::TextEditor* m_EditMod = nullptr;
    juce::TextEditor* m_EditNR = nullptr;
    juce::TextEditor* m_EditLevel = nullptr;
    juce::TextEditor* m_EditFxLevel = nullptr;
    juce::TextEditor* m_EditTime = nullptr;
    juce::TextEditor* m_EditRev = nullptr;
    juce::TextEditor* m_EditGain = nullptr;
    juce::TextEditor* m_EditTreble = nullptr;
    juce::TextEditor* m_EditMiddle = nullptr;
    juce::TextEditor* m_EditBass = nullptr;

private:
    int knobRowOf (const juce::Slider* slider) const;
    int knobRowOfEditor (juce::uint32 editorID) const;
    // The text a field shows for a stored value of its knob's parameter.
    juce::String textForStored (int knobRow, int value);
    // Sends a parameter change unless there is no output or a bulk transfer runs; true when sent.
    bool sendParam (int index, int value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditParamComponent)
};
