#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ActionManager;
class MenuBarManager;
class ZRLibComponent;
class EditParamComponent;
class PGNameEditComponent;
class CMidiSetupComponent;
class CAboutDialogComponent;

// The window's content: the librarian and editor pages, the program-name
// strip on both, the two page buttons, the two dialogs as hidden children,
// and the command manager with its target and the menu bar model. In the
// command chain it stands between the focused control and the ActionManager.
// Message thread only.
class MainComponent : public juce::Component,
                      public juce::ApplicationCommandTarget,
                      public juce::ChangeListener,
                      public juce::Button::Listener
{
public:
    MainComponent();
    ~MainComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Has the program-name panel reload at once.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;
    // The page switch.
    void buttonClicked (juce::Button* button) override;

    // Enables or disables the page buttons, the librarian panel and the
    // program-name panel; the editor panel is left alone.
    void setEditTabEnable (bool enable);

    juce::ApplicationCommandManager* m_pCommandManager = nullptr;   // owned
    ActionManager* m_pActionManager = nullptr;                      // owned; handed to the device link, which does not own it
    MenuBarManager* m_pMenuBarManager = nullptr;                    // owned; the window installs it as its menu bar
    ZRLibComponent* m_pLibComponent = nullptr;                      // owned child; handed to the device link, which does not own it
    EditParamComponent* m_pEditParamComponent = nullptr;            // owned child
    PGNameEditComponent* m_pPGNameEditComponent = nullptr;          // owned child
    CMidiSetupComponent* m_pMidiSetupComponent = nullptr;           // owned hidden child
    CAboutDialogComponent* m_pAboutDialogComponent = nullptr;       // owned hidden child
    juce::TextButton* m_ModeButtonEditor = nullptr;                 // owned child
    juce::TextButton* m_ModeButtonPGList = nullptr;                 // owned child

private:
    juce::TextButton* addPageButton (const juce::String& name);
    void readStartupFile();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
