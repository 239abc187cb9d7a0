/*
 * Checks how a command line is split into words, which word the Host keeps as its start-up file,
 * and how a request to quit is answered. Tests built on WithHost get a Host without MIDI ports and
 * read the start-up file straight from it; one test runs with no Host and expects the same calls
 * to leave no trace. A handler answers the message boxes with a button position. Where a quit has
 * to go through, a child process makes it and its exit code carries the result.
 */
#include "Application.h"
#include "Host.h"
#include "MidiPortBackend.h"
#include "Prompt.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
    // No ports at all: the Host is built without the system's MIDI.
    class NoPorts : public MidiPortBackend
    {
    public:
        juce::StringArray getInputNames() override { return {}; }
        juce::StringArray getOutputNames() override { return {}; }
        int getDefaultInputIndex() override { return -1; }
        int getDefaultOutputIndex() override { return -1; }
        MidiInPort* openInput (int, juce::MidiInputCallback*) override { return nullptr; }
        MidiOutPort* openOutput (int) override { return nullptr; }
    };

    class WithHost : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The backend has to be in place before the Host is built on it. If the assertion
            // fails, the test body is skipped but TearDown still runs.
            MidiPortBackend::install (&ports);
            ASSERT_NE (nullptr, Host::createInstance());
        }

        void TearDown() override
        {
            // The handler goes first, as it may refer to locals of a test body that has returned.
            // The Host goes before the backend is taken out, and both before the member ports is
            // destroyed.
            Prompt::setHandler ({});
            Host::destroyInstance();
            MidiPortBackend::install (nullptr);
        }

        juce::File startupFile() const { return Host::getInstance()->m_StartupFile; }

        NoPorts ports;
    };

    struct CommandLineCase
    {
        const char* what;
        juce::String commandLine;
        juce::StringArray words;
        juce::String startupWord;   // empty: no start-up file
    };

    // Words starting with - are passed over; the first other word that is not empty becomes the
    // start-up file. A closing quote ends a word and so does a blank, so after "/my dir/Live
    // Set.zlf" the blank ends a second, empty word. An opening quote ends nothing: /pre"fix dir"
    // is one word.
    const CommandLineCase commandLineCases[] = {
        { "empty", "", {}, "" },
        { "one path", "/home/u/a.zlf", { "/home/u/a.zlf" }, "/home/u/a.zlf" },
        { "option first", "-psn_0_1234 /a.zlf", { "-psn_0_1234", "/a.zlf" }, "/a.zlf" },
        { "options only", "-v --debug -", { "-v", "--debug", "-" }, "" },
        { "quoted path with blanks, second word ignored", "\"/my dir/Live Set.zlf\" /b.zlf",
          { "/my dir/Live Set.zlf", "", "/b.zlf" }, "/my dir/Live Set.zlf" },
        { "text before a quote joins it", "/pre\"fix dir\"/after.zlf",
          { "/prefix dir", "/after.zlf" }, "/prefix dir" },
        { "empty quotes yield an empty word", "\"\" /b.zlf", { "", "", "/b.zlf" }, "/b.zlf" },
        { "unclosed quote keeps the rest", "-v \"/open dir/x y.zlf", { "-v", "/open dir/x y.zlf" },
          "/open dir/x y.zlf" },
        { "two blanks yield an empty word", "-v  /a.zlf", { "-v", "", "/a.zlf" }, "/a.zlf" },
        { "a tab does not separate", "/a\t/b", { "/a\t/b" }, "/a\t/b" },
        { "trailing blank", "/a.zlf ", { "/a.zlf" }, "/a.zlf" },
        { "quote inside a quoted word ends it", "\"-x\"/y", { "-x", "/y" }, "/y" },
        { "home directory", "~/Sounds/a.zlf", { "~/Sounds/a.zlf" }, "~/Sounds/a.zlf" },
    };

    // Each case gets a fresh Host, so the cases without a path cannot see one left by an earlier
    // case.
    class CommandLine : public WithHost, public ::testing::WithParamInterface<CommandLineCase> {};
}

TEST_P (CommandLine, SplitsIntoWordsAndRecordsTheFirstPath)
{
    const auto& c = GetParam();
    SCOPED_TRACE (c.what);
    EXPECT_EQ (c.words, Application::splitCommandLine (c.commandLine));

    Application::parseCommandLine (c.commandLine);
    // Compared as files, not as text: the split keeps ~ as typed, and juce::File turns it into the
    // home folder.
    EXPECT_EQ (c.startupWord.isEmpty() ? juce::File() : juce::File (c.startupWord), startupFile());
}

INSTANTIATE_TEST_SUITE_P (Application, CommandLine, ::testing::ValuesIn (commandLineCases));

TEST_F (WithHost, RelativePathIsTakenFromTheWorkingDirectory)
{
    Application::parseCommandLine ("My.zlf");
    EXPECT_EQ (juce::File::getCurrentWorkingDirectory().getChildFile ("My.zlf"), startupFile());
}

TEST_F (WithHost, OpenDocumentsRecordsTheLastFile)
{
    Application::parseCommandLine ("/first.zlf");
    Application::openDocuments ({ "/one.zlf", "/two.zlf" });
    EXPECT_EQ (juce::File ("/two.zlf"), startupFile());

    Application::onMacOpenDocument (juce::File ("/three.zlf"));
    EXPECT_EQ (juce::File ("/three.zlf"), startupFile());

    // Every path counts, a relative one too; an empty one names no file.
    Application::openDocuments ({ "/four.zlf", "five.zlf", "" });
    EXPECT_EQ (juce::File::getCurrentWorkingDirectory().getChildFile ("five.zlf"), startupFile());
}

TEST (ApplicationWithoutHost, RecordsNothingAndAsksNothing)
{
    ASSERT_EQ (nullptr, Host::getInstance());
    int prompts = 0;
    // A question would be answered with the first button, which confirms a quit. The handler
    // refers to the local counter, so it is removed before the test returns.
    Prompt::setHandler ([&] (const Prompt::Request&) { ++prompts; return 0; });

    Application::parseCommandLine ("/a.zlf");
    Application::openDocuments ({ "/b.zlf" });
    Application::onMacOpenDocument (juce::File ("/c.zlf"));
    Application::quitNow();
    EXPECT_FALSE (Application::userRequestedQuit());   // not handled

    Prompt::setHandler ({});
    EXPECT_EQ (0, prompts);
    EXPECT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());
    EXPECT_EQ (nullptr, Host::getInstance());
}

TEST_F (WithHost, QuitQuestionCancelledDoesNothing)
{
    juce::Array<Prompt::Request> asked;
    for (const int answer : { 1, -1 })   // Cancel, or the box dismissed
    {
        Prompt::setHandler ([&] (const Prompt::Request& r) { asked.add (r); return answer; });
        EXPECT_TRUE (Application::userRequestedQuit());
    }

    // With an empty array the loop below would pass without checking anything.
    ASSERT_EQ (2, asked.size());
    for (const auto& r : asked)
    {
        EXPECT_EQ (Prompt::Icon::warning, r.icon);
        EXPECT_EQ (juce::String ("Quit:"), r.title);
        EXPECT_EQ (juce::String ("Are you sure?"), r.message);
        EXPECT_EQ (juce::StringArray ({ "  OK  ", "Cancel" }), r.buttons);
    }
    EXPECT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());
    EXPECT_NE (nullptr, Host::getInstance());
}

namespace
{
    // Whether the message loop ends by itself within 20 s, as it does once a quit is on its way.
    bool loopStops (juce::MessageManager& mm)
    {
        // 2000 turns of 10 ms make the 20 s. runDispatchLoopUntil returns false once the loop was
        // told to stop, so the limit only matters when no quit arrives.
        for (int i = 0; i < 2000; ++i)
            if (! mm.runDispatchLoopUntil (10))
                return true;
        return false;
    }
}

// A quit ends the message loop of the whole process for good, so the OK answer and the
// quit-now path run in a child process, which reports whether the loop was stopped.
TEST_F (WithHost, QuitQuestionAnsweredOkQuits)
{
    // In this style the child starts the test program anew and runs this test from its set-up, so
    // it builds its own Host.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (
        {
            Prompt::setHandler ([] (const Prompt::Request&) { return 0; });
            const bool handled = Application::userRequestedQuit();
            auto* mm = juce::MessageManager::getInstance();
            const bool stopped = mm->hasStopMessageBeenSent() && loopStops (*mm);
            std::_Exit (! handled && stopped ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}

TEST_F (WithHost, QuitNowQuitsWithoutAQuestion)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // A question would be cancelled here, and counted as well: exit code 0 needs no prompt at all
    // and a stopped loop.
    EXPECT_EXIT (
        {
            int prompts = 0;
            Prompt::setHandler ([&] (const Prompt::Request&) { ++prompts; return 1; });
            Application::quitNow();
            auto* mm = juce::MessageManager::getInstance();
            const bool stopped = mm->hasStopMessageBeenSent() && loopStops (*mm);
            std::_Exit (prompts == 0 && stopped ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}
