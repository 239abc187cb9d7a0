#include "GuiController.h"

#include "ArialStandInLookAndFeel.h"
#include "MainWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

GuiController::GuiController() = default;

GuiController::~GuiController()
{
    delete m_pMainWindow;
    m_pMainWindow = nullptr;

    if (m_pLookAndFeel != nullptr && &juce::LookAndFeel::getDefaultLookAndFeel() == m_pLookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    m_pLookAndFeel.reset();
}

void GuiController::showMainWindow()
{
    if (m_pMainWindow != nullptr)
    {
        m_pMainWindow->toFront (true);
        return;
    }

    // The classic look, which the panels' colours were chosen for, before any window exists;
    // "Arial" texts in the family with Arial's metrics.
    if (m_pLookAndFeel == nullptr)
    {
        m_pLookAndFeel = std::make_unique<ArialStandInLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel (m_pLookAndFeel.get());
    }
    m_pMainWindow = new MainWindow();
}
