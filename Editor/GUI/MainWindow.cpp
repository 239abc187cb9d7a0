#include "MainWindow.h"

#include "Application.h"
#include "MainComponent.h"

MainWindow::MainWindow()
    : juce::DocumentWindow ("MainWindow", juce::Colours::white,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (false);
    setTitleBarHeight (22);
    m_pMainComponent = new MainComponent();
    setContentOwned (m_pMainComponent, true);
    centreWithSize (getWidth(), getHeight());
    setName (Application::kApplicationName);
    setResizable (false, false);
    setVisible (true);
}

MainWindow::~MainWindow()
{
    clearContentComponent();
    m_pMainComponent = nullptr;
}

void MainWindow::closeButtonPressed()
{
    Application::userRequestedQuit();
}
