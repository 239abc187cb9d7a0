#include "MainWindow.h"

#include "Application.h"
#include "MainComponent.h"
#include "MenuBarManager.h"

MainWindow::MainWindow()
    : juce::DocumentWindow ("MainWindow", juce::Colours::white,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (false);
    setTitleBarHeight (22);
    m_pMainComponent = new MainComponent();
    const int contentWidth = m_pMainComponent->getWidth();
    const int contentHeight = m_pMainComponent->getHeight();
    setContentOwned (m_pMainComponent, true);
    centreWithSize (getWidth(), getHeight());
    setName (Application::kApplicationName);
    setResizable (false, false);
    setVisible (true);

    // No system menu bar here: the window carries the menus in a bar of the
    // look's default height, and grows by it so the page keeps its size.
#if JUCE_MAC
    setMenuBar (m_pMainComponent->m_pMenuBarManager, 1);
#else
    setMenuBar (m_pMainComponent->m_pMenuBarManager, 0);
#endif
    setContentComponentSize (contentWidth, contentHeight);
    centreWithSize (getWidth(), getHeight());
    repaint();
}

MainWindow::~MainWindow()
{
    // The menu bar lets go of the model before the content, which owns it, goes.
    setMenuBar (nullptr);
    clearContentComponent();
    m_pMainComponent = nullptr;
}

void MainWindow::closeButtonPressed()
{
    Application::userRequestedQuit();
}
