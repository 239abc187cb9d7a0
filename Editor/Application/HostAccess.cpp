/*
 * Walks from the Host to the object asked for, testing each pointer on the way, so a caller needs
 * just one null check on the result. Nothing is cached: each call starts again at
 * Host::getInstance. The librarian panel, its lists and the action manager hang on the device
 * link, so they are out of reach once that is deleted.
 */
#include "HostAccess.h"

#include "GuiController.h"
#include "Host.h"
#include "MainWindow.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

namespace
{
    // The member of an object that may be missing, or null.
    template <typename Owner, typename Member>
    Member* memberOf (Owner* owner, Member* Owner::* member)
    {
        // A null owner yields null, which the next memberOf takes as its own owner, so nested
        // calls need no test between them.
        return owner != nullptr ? owner->*member : nullptr;
    }
}

DataCenter* HostAccess::dataCenter()
{
    return memberOf (Host::getInstance(), &Host::m_pDataCenter);
}

MidiReceiver* HostAccess::midiReceiver()
{
    return memberOf (Host::getInstance(), &Host::m_pMidiReceiver);
}

juce::File HostAccess::startupFile()
{
    auto* host = Host::getInstance();
    // memberOf takes pointer members only, so this value member is tested by hand; the caller gets
    // a copy.
    return host != nullptr ? host->m_StartupFile : juce::File();
}

juce::ChangeBroadcaster* HostAccess::progPickBroadcaster()
{
    return memberOf (Host::getInstance(), &Host::m_pProgPickBroadcaster);
}

ZRLibComponent* HostAccess::libComponent()
{
    return memberOf (midiReceiver(), &MidiReceiver::m_pLibComponent);
}

CProgNameTable* HostAccess::deviceList()
{
    return memberOf (libComponent(), &ZRLibComponent::m_ListRAM);
}

CProgNameTable2* HostAccess::factoryList()
{
    return memberOf (libComponent(), &ZRLibComponent::m_ListROM);
}

ActionManager* HostAccess::actionManager()
{
    return memberOf (midiReceiver(), &MidiReceiver::m_pActionManager);
}

MainComponent* HostAccess::mainComponent()
{
    auto* controller = memberOf (Host::getInstance(), &Host::m_pGuiController);
    return memberOf (memberOf (controller, &GuiController::m_pMainWindow), &MainWindow::m_pMainComponent);
}
