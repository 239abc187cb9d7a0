/*
 * Builds the long-lived objects once and deletes them in reverse order. createInstance must come
 * before run. Until the constructor has returned, getInstance still gives null, so the
 * constructors of the owned objects cannot reach the Host through it.
 */
#include "Host.h"

#include "DataCenter.h"
#include "GuiController.h"
#include "MidiReceiver.h"

std::atomic<Host*> Host::m_instance { nullptr };

Host* Host::createInstance()
{
    if (m_instance == nullptr)
        m_instance = new Host();
    return m_instance;
}

Host* Host::getInstance()
{
    return m_instance;
}

void Host::destroyInstance()
{
    if (m_instance == nullptr)
        return;
    delete m_instance.load();
    m_instance = nullptr;
}

Host::Host()
{
    m_pProgPickBroadcaster = new juce::ChangeBroadcaster();
    m_pDataCenter = new DataCenter();
    m_pGuiController = new GuiController();
    m_pMidiReceiver = new MidiReceiver();
}

Host::~Host()
{
    // The device link goes first, so that no message from the unit reaches anything gone.
    delete m_pMidiReceiver;
    // Cleared after each delete, so HostAccess gives null for what is gone while the rest is still
    // being destroyed.
    m_pMidiReceiver = nullptr;
    delete m_pGuiController;
    m_pGuiController = nullptr;
    delete m_pDataCenter;
    m_pDataCenter = nullptr;
    delete m_pProgPickBroadcaster;
    m_pProgPickBroadcaster = nullptr;
}

void Host::run()
{
    m_pGuiController->showMainWindow();
}
