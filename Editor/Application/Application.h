#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The application object: start-up, command line, shut-down and the three
// ways the system asks it to stop or to open files.
class Application : public juce::JUCEApplication
{
public:
    static const char* const kApplicationName;
    static const char* const kApplicationVersion;

    Application();
    ~Application() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    static void parseCommandLine (const juce::String& commandLine);
    // The scanner behind parseCommandLine: every word, empty ones included.
    static juce::StringArray splitCommandLine (const juce::String& commandLine);

    static void onMacOpenDocument (const juce::File& file);

    // The user asks to quit: "Quit:" / "Are you sure?". Answers whether the
    // request was handled here (cancelled, or a transmit runs that quits at its end).
    static bool userRequestedQuit();
    // Open these files: each becomes the start-up file in turn.
    static void openDocuments (const juce::StringArray& paths);
    // Quit at once, without a question.
    static void quitNow();

private:
    void installSystemHandlers();

    std::unique_ptr<juce::Timer> m_pTerminationWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Application)
};
