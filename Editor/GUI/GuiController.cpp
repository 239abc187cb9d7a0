#include "GuiController.h"

#include "MainWindow.h"

GuiController::GuiController() = default;

GuiController::~GuiController()
{
    delete m_pMainWindow;
    m_pMainWindow = nullptr;
}

void GuiController::showMainWindow()
{
    if (m_pMainWindow != nullptr)
        m_pMainWindow->toFront (true);
    else
        m_pMainWindow = new MainWindow();
}
