/*
 * Plays the user's part in a command test and records what the program shows. SetUp routes message
 * boxes and file dialogs to queues that the tests fill beforehand, then ties the inherited
 * ActionManager to a command manager; TearDown undoes this around the base teardown. The other
 * helpers bring editor and simulated unit into a known state, run commands, and turn boxes,
 * messages and names into values a test can compare.
 */
#include "CommandFixture.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "MidiReceiver.h"
#include "NameCode.h"
#include "PGNameEditComponent.h"
#include "ZRLibComponent.h"

void CommandFixture::SetUp()
{
    DeviceLinkFixture::SetUp();

    Prompt::setHandler ([this] (const Prompt::Request& r)
    {
        m_prompts.push_back (r);
        m_promptTimesMs.push_back (juce::Time::getMillisecondCounterHiRes());
        if (m_answers.empty())
            return 0;
        const int a = m_answers.front();
        m_answers.pop_front();
        return a;
    });
    FileDialogs::setHandler ([this] (const FileDialogs::Request& r)
    {
        m_dialogs.push_back (r);
        if (m_files.empty())
            return juce::File();
        const auto f = m_files.front();
        m_files.pop_front();
        return f;
    });
    // Constructing it makes it JUCE's current application instance; only one may exist at a time,
    // so TearDown must destroy it.
    m_app = std::make_unique<QuitRecorder>();

    m_commands = std::make_unique<juce::ApplicationCommandManager>();
    m_commands->registerAllCommandsForTarget (m_actions.get());
    m_commands->setFirstCommandTarget (m_actions.get());
    m_actions->setProgNameTable (m_lib->m_ListRAM);
    m_actions->setProgNameTable2 (m_lib->m_ListROM);
    m_actions->setMenuEnable (true);
}

void CommandFixture::TearDown()
{
    // The broadcaster holds a plain pointer to the panel, so the panel is unregistered before it
    // is destroyed.
    if (m_panel != nullptr)
        rx().removeChangeListener (m_panel.get());
    m_panel.reset();
    m_commands.reset();
    DeviceLinkFixture::TearDown();
    m_app.reset();
    // The handlers capture this fixture, so they must not outlive it; clearing them last still
    // records a box raised during the teardown above.
    FileDialogs::setHandler ({});
    Prompt::setHandler ({});
}

void CommandFixture::answer (std::initializer_list<int> buttons)
{
    // Answers queue up behind unused ones: after answer ({ 1, 0 }) on an empty queue, the first
    // box gets 1 and the second 0.
    m_answers.insert (m_answers.end(), buttons);
}

void CommandFixture::choose (std::initializer_list<juce::File> files)
{
    m_files.insert (m_files.end(), files);
}

std::string CommandFixture::promptText (const Prompt::Request& r)
{
    juce::String text = r.title + " | " + r.message;
    for (const auto& b : r.buttons)
        text << " | " << b;
    if (r.icon == Prompt::Icon::question)
        text << " (question)";
    return text.toStdString();
}

std::vector<std::string> CommandFixture::takePrompts()
{
    std::vector<std::string> texts;
    for (const auto& r : m_prompts)
        texts.push_back (promptText (r));
    m_prompts.clear();
    return texts;
}

void CommandFixture::attachConnectedQuado()
{
    attachUnit ({ SimulatedUnit::kQuado, 5, 1, 3, 0 });
    dc().m_ucModel = 8;
    dc().m_iMidiCh = 5;
    dc().m_bConnected = true;
    for (int p = 0; p < 200; ++p)
        setRow (p, rowProgram (p));
    setEditBuf (editProgram());
    m_unit->setEditBuffer (editProgram());
}

SimulatedUnit::Program CommandFixture::rowProgram (int p)
{
    return SimulatedUnit::makeProgram (juce::String::formatted ("ROW %03d", p), 500 + p);
}

SimulatedUnit::Program CommandFixture::editProgram()
{
    return SimulatedUnit::makeProgram ("EDITING", 42);
}

std::string CommandFixture::editDump()
{
    return "F0 7D 30 08 01 0F 40 " + hexOf (editProgram()) + " F7";
}

bool CommandFixture::lastSentIs (const std::string& line)
{
    const auto entries = m_backend.getEntries();
    return ! entries.empty() && entries.back().toString() == line;
}

bool CommandFixture::isMaker (const juce::MidiMessage& m, int function, int program)
{
    if (! m.isSysEx() || m.getRawDataSize() < 8)
        return false;
    const auto* d = m.getRawData();
    if (d[1] != 0x7D || d[6] != function)
        return false;
    // The number travels as hundreds and remainder: 150 matches d[7] = 1 and d[8] = 50. A negative
    // program accepts any number.
    return program < 0 || (m.getRawDataSize() >= 10 && d[7] * 100 + d[8] == program);
}

void CommandFixture::silentFrom (std::function<bool (const juce::MidiMessage&)> matches)
{
    // The predicate is captured by value because the callback runs long after this call has
    // returned.
    m_unit->onReceived = [this, matches] (const juce::MidiMessage& m)
    {
        if (matches (m))
            m_unit->setSilent (true);
    };
}

bool CommandFixture::invoke (juce::CommandID id)
{
    return m_commands->invokeDirectly (id, false);
}

juce::ApplicationCommandInfo CommandFixture::infoOf (juce::CommandID id)
{
    juce::ApplicationCommandInfo info (id);
    // Asks the target itself, so the active flag reflects the state at this moment, not at
    // registration.
    m_actions->getCommandInfo (id, info);
    return info;
}

void CommandFixture::attachNamePanel()
{
    m_panel = std::make_unique<PGNameEditComponent>();
    rx().addChangeListener (m_panel.get());
    // Registering sends no notification, so the first refresh is made by hand.
    m_panel->changeListenerCallback (nullptr);
}

std::string CommandFixture::strip()
{
    return (m_panel->m_PGNumEdit->getText() + " " + m_panel->m_PGNameBox->getText().trimEnd()).toStdString();
}

std::string CommandFixture::rowName (int row)
{
    // The name is the row's first kNameLength parameters, one code per character.
    int codes[NameCode::kNameLength];
    for (int j = 0; j < NameCode::kNameLength; ++j)
        codes[j] = m_lib->m_ListRAM->getProgParam (row, j);
    return NameCode::decode (codes).trimEnd().toStdString();
}
