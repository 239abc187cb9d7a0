#include "MainComponent.h"

#include "ActionManager.h"
#include "HostAccess.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

MainComponent::MainComponent()
{
    m_pLibComponent = new ZRLibComponent();
    addAndMakeVisible (m_pLibComponent);
    m_pActionManager = new ActionManager();

    if (auto* receiver = HostAccess::midiReceiver())
    {
        receiver->m_pLibComponent = m_pLibComponent;
        receiver->m_pActionManager = m_pActionManager;
    }

    setSize (800, 578);
}

MainComponent::~MainComponent()
{
    // The device link is normally gone already (the root object deletes it first).
    if (auto* receiver = HostAccess::midiReceiver())
    {
        receiver->m_pLibComponent = nullptr;
        receiver->m_pActionManager = nullptr;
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
