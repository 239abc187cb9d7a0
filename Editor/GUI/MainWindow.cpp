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
    setContentOwned (m_pMainComponent, true);

    // No system menu bar here: the window carries the menus in a bar of the
    // look's default height. It grows by that height now, before it is centred
    // and shown, so it maps once at its final size and place and the page keeps
    // its size under the bar.
#if JUCE_MAC
    const int barHeight = 1;
#else
    const int barHeight = getLookAndFeel().getDefaultMenuBarHeight();
#endif
    setSize (getWidth(), getHeight() + barHeight);

    centreWithSize (getWidth(), getHeight());
    setName (Application::kApplicationName);
    setResizable (false, false);
    setVisible (true);
    setMenuBar (m_pMainComponent->m_pMenuBarManager, barHeight);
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
