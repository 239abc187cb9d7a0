/*
 * Starts the Host, gives it the start-up file named on the command line and opens the window.
 * Files to open end up in the Host's m_StartupFile, so the last one stored wins. A quit comes
 * either from the user, through a prompt and the action manager, or from SIGTERM or SIGINT, whose
 * handler sets a flag that a timer polls. Quitting and opening files do nothing while no Host
 * exists.
 */
#include "Application.h"

#include "ActionManager.h"
#include "CVMXResource.h"
#include "Host.h"
#include "HostAccess.h"
#include "Prompt.h"

#include <atomic>
#include <csignal>

const char* const Application::kApplicationName = "TALISMA lumo & quado SoundEditor";
const char* const Application::kApplicationVersion = "1.1.0";

namespace
{
    std::atomic<bool> terminationRequested { false };

    extern "C" void onTerminationSignal (int)
    {
        // A signal can interrupt any code, so nothing but the atomic store happens here; a lock,
        // an allocation or a framework call could deadlock.
        terminationRequested = true;
    }

    // A termination signal is the system's "quit now"; the handler only raises a
    // flag, which this timer turns into the quit on the message thread.
    class TerminationWatch : public juce::Timer
    {
    public:
        TerminationWatch() { startTimer (100); }
        void timerCallback() override
        {
            // exchange reads and clears the flag in one step, so a signal landing between a read
            // and a clear is not lost.
            if (terminationRequested.exchange (false))
                Application::quitNow();
        }

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TerminationWatch)
    };

    // A path as typed or handed over: a relative one is taken from the working directory.
    juce::File fileAt (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }
}

Application::Application() = default;
Application::~Application() = default;

void Application::initialise (const juce::String& commandLine)
{
    if (Host::createInstance() == nullptr)
    {
        quit();
    }
    else
    {
        parseCommandLine (commandLine);
        CVMXSingleton<CVMXResource>::CreateInstance();
        Host::getInstance()->run();
    }
    installSystemHandlers();
}

void Application::shutdown()
{
    // The timer goes first, so a signal that comes from here on starts no further quit.
    m_pTerminationWatch.reset();
    Host::destroyInstance();
    CVMXSingleton<CVMXResource>::DestroyInstance();
}

const juce::String Application::getApplicationName() { return kApplicationName; }
const juce::String Application::getApplicationVersion() { return kApplicationVersion; }
// One instance per user is kept by main's own lock (InstanceLock); the
// framework's lock would be one file for the whole machine.
bool Application::moreThanOneInstanceAllowed() { return true; }

// A closing quote ends a word at once, so a space after it adds an empty one: a "b c" d gives a, b
// c, an empty word and d. An opening quote does not end a word: x"y z" gives xy z.
juce::StringArray Application::splitCommandLine (const juce::String& commandLine)
{
    juce::StringArray words;
    juce::String word;
    bool quoting = false;

    for (auto p = commandLine.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (quoting)
        {
            if (c == '"')
            {
                words.add (word);
                word.clear();
                quoting = false;
            }
            else
            {
                word += juce::String::charToString (c);
            }
        }
        else if (c == '"')
        {
            quoting = true;
        }
        else if (c == ' ')
        {
            words.add (word);
            word.clear();
        }
        else
        {
            word += juce::String::charToString (c);
        }
    }

    // An unclosed quote ends here too: the rest of the line, spaces included, is one word.
    if (word.isNotEmpty())
        words.add (word);
    return words;
}

void Application::parseCommandLine (const juce::String& commandLine)
{
    auto* host = Host::getInstance();
    if (host == nullptr)
        return;

    // The first word that is neither empty nor an option counts; later ones are ignored.
    for (auto& word : splitCommandLine (commandLine))
    {
        if (word.isNotEmpty() && ! word.startsWithChar ('-'))
        {
            host->m_StartupFile = fileAt (word);
            return;
        }
    }
}

void Application::onMacOpenDocument (const juce::File& file)
{
    if (auto* host = Host::getInstance())
        host->m_StartupFile = file;
}

bool Application::userRequestedQuit()
{
    if (Host::getInstance() == nullptr)
        return false;

    const int answer = Prompt::show (Prompt::Icon::warning, "Quit:", "Are you sure?", { "  OK  ", "Cancel" });
    // 0 is the first button, OK; any other answer counts as a cancel.
    if (answer != 0)
        return true;

    auto* actions = HostAccess::actionManager();
    if (actions != nullptr && actions->executeQuit())
        return true;

    juce::JUCEApplicationBase::quit();
    return false;
}

void Application::openDocuments (const juce::StringArray& paths)
{
    for (auto& path : paths)
        if (path.isNotEmpty())
            onMacOpenDocument (fileAt (path));
}

// Skips both the prompt and executeQuit, so a running transmit is not waited for.
void Application::quitNow()
{
    if (Host::getInstance() != nullptr)
        juce::JUCEApplicationBase::quit();
}

void Application::installSystemHandlers()
{
    std::signal (SIGTERM, onTerminationSignal);
    std::signal (SIGINT, onTerminationSignal);
    m_pTerminationWatch = std::make_unique<TerminationWatch>();
}
