#include "MainComponent.h"

#include "ActionManager.h"
#include "Host.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

MainComponent::MainComponent()
{
    m_pLibComponent = new ZRLibComponent();
    addAndMakeVisible (m_pLibComponent);
    m_pActionManager = new ActionManager();

    if (auto* host = Host::getInstance())
    {
        host->m_pMidiReceiver->m_pLibComponent = m_pLibComponent;
        host->m_pMidiReceiver->m_pActionManager = m_pActionManager;
    }

    setSize (800, 578);
}

MainComponent::~MainComponent()
{
    // The device link is normally gone already (the root object deletes it first).
    auto* host = Host::getInstance();
    if (host != nullptr && host->m_pMidiReceiver != nullptr)
    {
        host->m_pMidiReceiver->m_pLibComponent = nullptr;
        host->m_pMidiReceiver->m_pActionManager = nullptr;
    }
    delete m_pActionManager;
    m_pActionManager = nullptr;
    delete m_pLibComponent;
    m_pLibComponent = nullptr;
}

void MainComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
}

void MainComponent::setEditTabEnable (bool enable)
{
    if (m_pLibComponent != nullptr)
        m_pLibComponent->setEnabled (enable);
}
