/*
 * Builds the device link on a virtual MIDI backend before a test and takes it apart afterwards,
 * users before what they use. Messages reach the receiver through deliver(), which injects them at
 * input 0 and has them handled on the calling thread, or from a simulated unit put behind the
 * ports, while the pump helpers run the message loop. The other helpers turn rows, buffers and
 * logs into text for comparison.
 */
#include "DeviceLinkFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "DeviceLinkState.h"
#include "MessagePump.h"
#include "Host.h"
#include "MidiPortBackend.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

// Defaulted here and not in the header, where the panel and the ActionManager are incomplete types
// that unique_ptr could not delete.
DeviceLinkFixture::DeviceLinkFixture() = default;
DeviceLinkFixture::~DeviceLinkFixture() = default;

void DeviceLinkFixture::SetUp()
{
    m_backend.recordPauses (false);
    // Installed before the root object exists, so that ports opened from then on come from the
    // virtual backend.
    MidiPortBackend::install (&m_backend);
    Host::createInstance();

    m_lib = std::make_unique<ZRLibComponent>();
    m_lib->m_ListRAM->updateContent();
    m_lib->m_ListROM->updateContent();
    m_actions = std::make_unique<ActionManager>();
    rx().m_pLibComponent = m_lib.get();
    rx().m_pActionManager = m_actions.get();
    rx().addChangeListener (&m_notifications);
}

void DeviceLinkFixture::TearDown()
{
    // The link refers to the unit, so it goes first; destroying the unit then joins its thread.
    m_link.reset();
    m_unit.reset();
    if (auto* host = Host::getInstance())
    {
        host->m_pMidiReceiver->removeChangeListener (&m_notifications);
        // The receiver must let go of the panel and the ActionManager before they are deleted
        // below.
        host->m_pMidiReceiver->m_pLibComponent = nullptr;
        host->m_pMidiReceiver->m_pActionManager = nullptr;
    }
    Host::destroyInstance();
    m_actions.reset();
    m_lib.reset();
    MidiPortBackend::install (nullptr);
}

MidiReceiver& DeviceLinkFixture::rx()
{
    return *Host::getInstance()->m_pMidiReceiver;
}

DataCenter& DeviceLinkFixture::dc()
{
    return *Host::getInstance()->m_pDataCenter;
}

SimulatedUnit& DeviceLinkFixture::attachUnit (SimulatedUnit::Config config, int port)
{
    // An old link has to go before the next line destroys the unit it refers to. A reference from
    // an earlier call dangles from then on.
    m_link.reset();
    m_unit = std::make_unique<SimulatedUnit> (config);
    m_link = std::make_unique<SimulatedUnitLink> (*m_unit, m_backend, port, port);
    return *m_unit;
}

void DeviceLinkFixture::deliver (const juce::MidiMessage& message)
{
    EXPECT_EQ (1, m_backend.inject (0, message)) << "the receiver's input is not open";
    // Without this wait the receiver could look for pending messages before the injected one has
    // arrived.
    EXPECT_TRUE (m_backend.waitUntilDelivered());
    rx().handlePendingMessages();
}

void DeviceLinkFixture::deliver (const juce::String& hex)
{
    deliver (HexBytes::message (hex));
}

bool DeviceLinkFixture::pumpUntil (const std::function<bool()>& done, int timeoutMs)
{
    return pumpMessagesUntil (done, timeoutMs);
}

void DeviceLinkFixture::pumpFor (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

std::string DeviceLinkFixture::state()
{
    return DeviceLinkState::capture (rx(), dc(), m_lib.get(), m_actions.get()).toStdString();
}

bool DeviceLinkFixture::notified()
{
    // Change messages are asynchronous; this delivers a waiting one at once, without the message
    // loop. JUCE merges several sent in a row into one, so the count only serves as a yes or no.
    rx().dispatchPendingMessages();
    const bool any = m_notifications.m_iCount > 0;
    m_notifications.m_iCount = 0;
    return any;
}

std::string DeviceLinkFixture::takeLog()
{
    return lines (m_backend.takeLog());
}

std::string DeviceLinkFixture::lines (const juce::StringArray& entries)
{
    return entries.joinIntoString ("\n").toStdString();
}

std::string DeviceLinkFixture::rowHex (int row)
{
    juce::uint8 bytes[32];
    // Each parameter is cut to its low byte: 256 would show as 00.
    for (int j = 0; j < 32; ++j)
        bytes[j] = (juce::uint8) m_lib->m_ListRAM->getProgParam (row, j);
    return HexBytes::of (bytes, 32);
}

std::string DeviceLinkFixture::editBufHex()
{
    return HexBytes::of (dc().getEditBuf(), 32);
}

void DeviceLinkFixture::setRow (int row, const SimulatedUnit::Program& program)
{
    for (int j = 0; j < 32; ++j)
        m_lib->m_ListRAM->setProgParam (row, j, program[(size_t) j]);
}

void DeviceLinkFixture::setEditBuf (const SimulatedUnit::Program& program)
{
    std::copy (program.begin(), program.end(), dc().getEditBuf());
}

std::string DeviceLinkFixture::hexOf (const SimulatedUnit::Program& program)
{
    return HexBytes::of (program.data(), 32);
}
