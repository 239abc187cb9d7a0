#pragma once

#include "HexBytes.h"
#include "NotificationCounter.h"
#include "SimulatedUnit.h"
#include "SimulatedUnitLink.h"
#include "VirtualMidiBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class ActionManager;
class DataCenter;
class MidiReceiver;
class ZRLibComponent;

// The device link as the application builds it, on virtual ports: the root
// object with its data model and MIDI receiver, a librarian panel and an
// ActionManager handed over to the receiver, pauses recorded and not slept,
// and a listener on the device-data notification. A simulated unit can be
// put behind the ports.
class DeviceLinkFixture : public ::testing::Test
{
public:
    static std::string hexOf (const SimulatedUnit::Program& program);
    static std::string lines (const juce::StringArray& entries);

protected:
    DeviceLinkFixture();
    ~DeviceLinkFixture() override;

    void SetUp() override;
    void TearDown() override;

    MidiReceiver& rx();
    DataCenter& dc();

    // A simulated unit behind output and input `port`.
    SimulatedUnit& attachUnit (SimulatedUnit::Config config, int port = 0);

    // Injects into the receiver's input and handles it (and whatever came before) at once.
    void deliver (const juce::MidiMessage& message);
    void deliver (const juce::String& hex);

    // Runs the message loop until done() answers true; false on time-out.
    bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 10000);
    // Runs the message loop for a while.
    void pumpFor (int ms);

    // What an incoming message may change, as text (see DeviceLinkState).
    std::string state();

    // Whether the device-data notification was sent since the last call.
    bool notified();

    // The log of what was sent (and paused) since the last call, one entry a line.
    std::string takeLog();

    // Row bytes of the device program list, and of the edit buffer, as hex.
    std::string rowHex (int row);
    std::string editBufHex();
    void setRow (int row, const SimulatedUnit::Program& program);
    void setEditBuf (const SimulatedUnit::Program& program);

    VirtualMidiBackend m_backend;
    std::unique_ptr<ZRLibComponent> m_lib;
    std::unique_ptr<ActionManager> m_actions;
    NotificationCounter m_notifications;
    std::unique_ptr<SimulatedUnit> m_unit;
    std::unique_ptr<SimulatedUnitLink> m_link;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceLinkFixture)
};
