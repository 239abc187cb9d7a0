#pragma once

#include <juce_core/juce_core.h>

class MainWindow;

// Owns the main window. Message thread only.
class GuiController
{
public:
    GuiController();
    virtual ~GuiController();

    void showMainWindow();

    MainWindow* m_pMainWindow = nullptr;   // owned; null until the first showMainWindow

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiController)
};
