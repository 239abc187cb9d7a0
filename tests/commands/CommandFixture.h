#pragma once

#include "DeviceLinkFixture.h"

#include "FileDialogs.h"
#include "PGNameEditComponent.h"
#include "Prompt.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Stands in for the application object: records the quit requests.
class QuitRecorder : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "QuitRecorder"; }
    const juce::String getApplicationVersion() override { return "0"; }
    void initialise (const juce::String&) override {}
    void shutdown() override {}
    void systemRequestedQuit() override { ++m_iQuits; }

    int m_iQuits = 0;
};

// The device link fixture with the commands wired as the main component wires
// them: both lists handed to the ActionManager, its commands registered with
// a command manager of the test's own, the menu-enable flag raised. Message
// boxes and file dialogs are scripted and recorded; an application object
// records quit requests.
class CommandFixture : public DeviceLinkFixture
{
public:
    static SimulatedUnit::Program rowProgram (int p);
    static SimulatedUnit::Program editProgram();
    // The end-of-transfer event's dump of editProgram().
    static std::string editDump();

protected:
    void SetUp() override;
    void TearDown() override;

    // The next answers of the message boxes (button positions); the first button once they run out.
    void answer (std::initializer_list<int> buttons);
    // The next files the dialogs hand back; a cancel once they run out.
    void choose (std::initializer_list<juce::File> files);

    // Every box shown since the last call, as "title | message | button | button".
    std::vector<std::string> takePrompts();
    static std::string promptText (const Prompt::Request& r);

    // A quado on channel 5 behind the ports and connected; rows "ROW nnn", and the
    // program "EDITING" in the edit buffers of both sides.
    void attachConnectedQuado();
    bool lastSentIs (const std::string& line);
    // A maker message from the editor with this function byte (and program number, when given).
    static bool isMaker (const juce::MidiMessage& m, int function, int program = -1);
    // The unit stops answering from the first message that matches on.
    void silentFrom (std::function<bool (const juce::MidiMessage&)> matches);

    // The program-name strip, listening to the device link as the main component wires it.
    void attachNamePanel();
    // What the strip shows: "number name".
    std::string strip();
    // The name of a device row, without its trailing blanks.
    std::string rowName (int row);

    bool invoke (juce::CommandID id);
    juce::ApplicationCommandInfo infoOf (juce::CommandID id);

    std::unique_ptr<juce::ApplicationCommandManager> m_commands;
    std::unique_ptr<QuitRecorder> m_app;
    std::unique_ptr<PGNameEditComponent> m_panel;   // made by attachNamePanel
    std::vector<Prompt::Request> m_prompts;
    std::vector<double> m_promptTimesMs;   // juce::Time::getMillisecondCounterHiRes when each box was shown
    std::deque<int> m_answers;
    std::vector<FileDialogs::Request> m_dialogs;
    std::deque<juce::File> m_files;
};
