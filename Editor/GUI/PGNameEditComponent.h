#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program-name strip: the selected program number, the name of the
// program in the edit buffer and its category; during a bulk transfer the
// transfer's progress. Message thread only.
class PGNameEditComponent : public juce::Component,
                            public juce::TextEditor::Listener,
                            public juce::ComboBox::Listener,
                            public juce::ChangeListener
{
public:
    PGNameEditComponent();
    ~PGNameEditComponent() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    // The reload from the data model and the device link; the source is not looked at.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    void textEditorFocusLost (juce::TextEditor& editor) override;
    void comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged) override;

    juce::TextEditor* m_PGNameBox = nullptr;   // owned
    juce::TextEditor* m_PGNumEdit = nullptr;   // owned
    juce::ComboBox* m_ZRCategory = nullptr;    // owned

private:
    // The combo's category into the edit buffer and the row of the current
    // program, and to the unit.
    void takeCategory();

    // Shares the name field's text value. The framework keeps a shared value
    // in step with every keystroke; unshared, its late follow-up of a text set
    // by the panel puts back that older text and drops the keys typed since.
    juce::Value m_nameText;

    // The data model's count of edit-buffer loads when the fields were last
    // loaded: a text or Return report that arrives after another program was
    // loaded belongs to the program before it and is dropped.
    int m_iLoadsShown = 0;
    bool isReportForThisProgram() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PGNameEditComponent)
};
