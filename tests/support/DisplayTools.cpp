/*
 * Starts command-line tools as child processes and pumps the message loop until they exit, so the
 * window can react to the input they send. Everything goes through run(), whose checks are
 * non-fatal: after a failure the test carries on with whatever output there was.
 */
#include "DisplayTools.h"

#include "MessagePump.h"

#include <gtest/gtest.h>

juce::String DisplayTools::run (const juce::StringArray& command)
{
    juce::ChildProcess process;
    EXPECT_TRUE (process.start (command)) << command.joinIntoString (" ");
    EXPECT_TRUE (pumpMessagesUntil ([&] { return ! process.isRunning(); }, 20000)) << command.joinIntoString (" ");
    EXPECT_EQ (0u, process.getExitCode()) << command.joinIntoString (" ");
    return process.readAllProcessOutput().trim();
}

juce::String DisplayTools::xdotool (juce::StringArray args)
{
    args.insert (0, "/usr/bin/xdotool");
    return run (args);
}

juce::String DisplayTools::findWindow (const juce::String& name)
{
    // --sync makes xdotool wait for a match; several matches come one per line.
    return xdotool ({ "search", "--sync", "--onlyvisible", "--name", name }).upToFirstOccurrenceOf ("\n", false, false);
}

void DisplayTools::screenshot (const juce::String& name)
{
    const auto dir = juce::SystemStats::getEnvironmentVariable ("SOUNDEDITOR_ARTEFACTS", {});
    if (dir.isNotEmpty() && juce::File ("/usr/bin/import").existsAsFile())
        run ({ "/usr/bin/import", "-window", "root", juce::File (dir).getChildFile (name + ".png").getFullPathName() });
}
