/*
 * Builds the panel on top of the device link with a simulated unit attached, and gives the tests
 * their ways to wait, load and compare. SetUp() ends with an empty log, and load() does too, so a
 * test sees just the messages of its own actions.
 */
#include "EditorFixture.h"

#include "DataCenter.h"
#include "EditParamComponent.h"
#include "MidiReceiver.h"

#include <atomic>

void EditorFixture::SetUp()
{
    DeviceLinkFixture::SetUp();
    SimulatedUnit::Config config;
    config.model = SimulatedUnit::kQuado;
    m_pUnit = &attachUnit (config);
    // Set before the panel is built, so that it starts with the model in place.
    dc().m_ucModel = SimulatedUnit::kQuado;
    m_panel = std::make_unique<EditParamComponent>();
    rx().addChangeListener (m_panel.get());
    settle();
    takeLog();
}

void EditorFixture::TearDown()
{
    // Deregistered before it is destroyed, or a later notification would reach a dead panel.
    rx().removeChangeListener (m_panel.get());
    m_panel.reset();
    m_pUnit = nullptr;
    DeviceLinkFixture::TearDown();
}

void EditorFixture::settle()
{
    // The queue runs in order: once a marker posted now has run, so has everything before it.
    for (int pass = 0; pass < 6; ++pass)
    {
        // One pass covers what is queued now; what those messages post lands behind the marker and
        // needs the next pass, so chains up to six deep are run. The flag is shared because the
        // marker may outlive a wait that times out.
        auto done = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([done] { *done = true; });
        ASSERT_TRUE (pumpUntil ([done] { return done->load(); }));
    }
}

void EditorFixture::settleUnit()
{
    // The unit must finish sending before delivery can be complete, so the order of these waits
    // matters.
    ASSERT_TRUE (m_pUnit->waitUntilIdle (10000));
    ASSERT_TRUE (m_backend.waitUntilDelivered (10000));
    settle();
}

void EditorFixture::load (const SimulatedUnit::Program& program)
{
    setEditBuf (program);
    m_panel->changeListenerCallback (nullptr);
    settle();
    takeLog();
}

SimulatedUnit::Program EditorFixture::program (std::initializer_list<std::pair<int, int>> bytes)
{
    SimulatedUnit::Program p = { 0x29, 0x2E, 0x29, 0x34, 0, 0, 0, 0, 0, 0,    // "INIT"
                                 0x00, 0x27, 0x01, 0x15, 0x12, 0x02, 0x03, 0x02, 0x02, 0x04, 0x11,
                                 0x00, 0x00, 0x0B, 0x1E, 0x11, 0x1B, 0x16, 0x07, 0x00, 0x00, 0x00 };
    for (const auto& b : bytes)
        p[(size_t) b.first] = (juce::uint8) b.second;
    return p;
}

std::string EditorFixture::param (int index, int value)
{
    // Indices 12 to 17 are block types and carry a 1 after the index; others, such as 11 or 24,
    // carry 0.
    const bool type = index >= 12 && index <= 17;
    const juce::uint8 bytes[] = { 0xF0, 0x7D, 0x30, 0x08, 0x01, 0x0F, 0x41, 0x01,
                                  (juce::uint8) index, (juce::uint8) (type ? 1 : 0), (juce::uint8) value, 0xF7 };
    return HexBytes::of (bytes, (int) sizeof (bytes));
}

std::string EditorFixture::text (const juce::TextEditor* field)
{
    return field->getText().toStdString();
}
