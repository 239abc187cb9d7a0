#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class MainWindow;

namespace juce
{
    class LookAndFeel;
}

// Owns the main window. Message thread only.
class GuiController
{
public:
    GuiController();
    virtual ~GuiController();

    void showMainWindow();

    MainWindow* m_pMainWindow = nullptr;   // owned; null until the first showMainWindow

private:
    std::unique_ptr<juce::LookAndFeel> m_pLookAndFeel;   // the program's default look while a window may exist

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiController)
};
