#include "HostAccess.h"

#include "GuiController.h"
#include "Host.h"
#include "MainWindow.h"
#include "MidiReceiver.h"

DataCenter* HostAccess::dataCenter()
{
    auto* host = Host::getInstance();
    return host != nullptr ? host->m_pDataCenter : nullptr;
}

MidiReceiver* HostAccess::midiReceiver()
{
    auto* host = Host::getInstance();
    return host != nullptr ? host->m_pMidiReceiver : nullptr;
}

ZRLibComponent* HostAccess::libComponent()
{
    auto* receiver = midiReceiver();
    return receiver != nullptr ? receiver->m_pLibComponent : nullptr;
}

MainComponent* HostAccess::mainComponent()
{
    auto* host = Host::getInstance();
    if (host == nullptr || host->m_pGuiController == nullptr || host->m_pGuiController->m_pMainWindow == nullptr)
        return nullptr;
    return host->m_pGuiController->m_pMainWindow->m_pMainComponent;
}

juce::ChangeBroadcaster* HostAccess::progPickBroadcaster()
{
    auto* host = Host::getInstance();
    return host != nullptr ? host->m_pProgPickBroadcaster : nullptr;
}
