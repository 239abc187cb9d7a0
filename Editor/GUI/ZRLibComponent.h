#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CProgNameTable;
class CProgNameTable2;

// The librarian panel: the two program lists side by side, the buttons of
// the library file commands and the bulk transfers, and a drop zone for
// library files. Message thread only.
class ZRLibComponent : public juce::Component,
                       public juce::FileDragAndDropTarget,
                       public juce::Button::Listener
{
public:
    ZRLibComponent();
    ~ZRLibComponent() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void buttonClicked (juce::Button* button) override;

    // Enables Transmit All and Receive All, in the stronger colour, or disables them.
    void setTxRxEnable (bool enable);

    static constexpr juce::uint32 kButtonColourOn = 0xe0ffccdd;
    static constexpr juce::uint32 kButtonColourOff = 0x80ffccdd;

    CProgNameTable* m_ListRAM = nullptr;       // owned
    CProgNameTable2* m_ListROM = nullptr;      // owned
    juce::TextButton* m_ButtonRx = nullptr;    // owned
    juce::TextButton* m_ButtonTx = nullptr;    // owned
    juce::TextButton* m_ButtonOpen = nullptr;  // owned
    juce::TextButton* m_ButtonSave = nullptr;  // owned

private:
    juce::TextButton* addButton (const juce::String& name, const juce::String& text, bool enabled);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLibComponent)
};
