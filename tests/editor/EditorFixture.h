#pragma once

#include "DeviceLinkFixture.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

class EditParamComponent;
namespace juce { class TextEditor; }

// The editor panel on the device link as the application wires it: a
// listener of the device-data notification, with a simulated quado behind
// the virtual ports, model byte 08 and pauses recorded.
class EditorFixture : public DeviceLinkFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the message queue until what was posted before, and what that posted in turn, has run.
    void settle();
    // Waits until the unit's messages have reached the device link, then settles.
    void settleUnit();
    // Puts the program into the edit buffer, reloads the panel and forgets what was sent.
    void load (const SimulatedUnit::Program& program);

    // The initial program with some bytes changed: { byte, value } pairs.
    static SimulatedUnit::Program program (std::initializer_list<std::pair<int, int>> bytes);
    // The parameter-change message for the index and value, as hex.
    static std::string param (int index, int value);
    // A value field's text.
    static std::string text (const juce::TextEditor* field);

    std::unique_ptr<EditParamComponent> m_panel;
    SimulatedUnit* m_pUnit = nullptr;   // owned by the fixture base
};
