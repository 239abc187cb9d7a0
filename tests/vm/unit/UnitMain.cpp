// The unit for the window tests in the test VM, as a program of its own.
//
//   SoundEditorVmUnit serve --model=M --received=FILE --sent=FILE
//       serves the simulated unit on the sequencer port "ZR M MIDI 1" until a
//       termination signal; every message that reaches it and every message it
//       sends is appended to the file as one line of hexadecimal bytes.
//   SoundEditorVmUnit answers --model=M --dir=DIR
//       writes the unit's answers to a Receive All as raw files, for a unit side
//       that only replays bytes: answers.txt holds "REQUEST<tab>FILE" lines.
#include "AlsaUnitLink.h"
#include "HexBytes.h"
#include "SimulatedUnit.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

namespace
{
    std::atomic<bool> stopRequested { false };

    extern "C" void onStopSignal (int);
    extern "C" void onStopSignal (int)
    {
        stopRequested = true;
    }

    struct Options
    {
        juce::String command, model = "quado", received, sent, dir;
    };

    Options parse (int argc, char** argv)
    {
        Options o;
        for (int i = 1; i < argc; ++i)
        {
            const juce::String arg (argv[i]);
            const auto value = arg.fromFirstOccurrenceOf ("=", false, false);
            if (arg.startsWith ("--model="))
                o.model = value;
            else if (arg.startsWith ("--received="))
                o.received = value;
            else if (arg.startsWith ("--sent="))
                o.sent = value;
            else if (arg.startsWith ("--dir="))
                o.dir = value;
            else
                o.command = arg;
        }
        return o;
    }

    // The unit the VM's device link tests also use: named programs, its own edit buffer and selection.
    SimulatedUnit::Config configFor (const juce::String& model)
    {
        SimulatedUnit::Config c;
        c.model = model == "lumo" ? SimulatedUnit::kLumo : SimulatedUnit::kQuado;
        c.channel = 5;
        c.versionMajor = model == "lumo" ? 1 : 2;
        c.versionMinor = model == "lumo" ? 3 : 1;
        return c;
    }

    void fill (SimulatedUnit& unit)
    {
        for (int p = 0; p < SimulatedUnit::kNumUserProgs; ++p)
            unit.setUserProgram (p, SimulatedUnit::makeProgram (juce::String::formatted ("PROG %03d", p), p + 1));
        // An amp whose first knob is the gain, set low, so a drag upwards has room to go.
        auto current = SimulatedUnit::makeProgram ("ON THE UNIT", 4711);
        current[13] = 0;   // amp type
        current[24] = 5;   // gain
        unit.setEditBuffer (current);
        unit.setSelectedProgram (123);
    }

    // One line per message, written at once so that a reader sees it complete.
    class LineLog
    {
    public:
        explicit LineLog (const juce::String& path) : m_file (std::fopen (path.toRawUTF8(), "w")) {}
        ~LineLog()
        {
            if (m_file != nullptr)
                std::fclose (m_file);
        }

        bool isOpen() const { return m_file != nullptr; }

        void add (const juce::MidiMessage& message)
        {
            const auto line = HexBytes::of (message) + "\n";
            const std::lock_guard<std::mutex> lock (m_lock);
            std::fputs (line.c_str(), m_file);
            std::fflush (m_file);
        }

    private:
        std::mutex m_lock;
        std::FILE* m_file;   // owned; guarded by m_lock

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LineLog)
    };

    int serve (const Options& o)
    {
        LineLog received (o.received);
        LineLog sent (o.sent);
        if (! received.isOpen() || ! sent.isOpen())
        {
            std::fprintf (stderr, "unit: cannot write %s or %s\n", o.received.toRawUTF8(), o.sent.toRawUTF8());
            return 2;
        }

        SimulatedUnit unit (configFor (o.model));
        fill (unit);
        unit.onReceived = [&] (const juce::MidiMessage& m) { received.add (m); };
        {
            AlsaUnitLink link (unit, "ZR " + o.model, "ZR " + o.model + " MIDI 1");
            const auto toPort = unit.sendToHost;
            unit.sendToHost = [&, toPort] (const juce::MidiMessage& m) {
                sent.add (m);
                toPort (m);
            };
            if (! link.isOpen())
            {
                std::fprintf (stderr, "unit: cannot open a sequencer port\n");
                return 2;
            }
            std::printf ("unit: serving \"ZR %s MIDI 1\"\n", o.model.toRawUTF8());
            std::fflush (stdout);
            while (! stopRequested)
                std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
        return 0;
    }

    bool writeFile (const juce::File& file, const juce::MidiMessage& m)
    {
        return file.replaceWithData (m.getRawData(), (size_t) m.getRawDataSize());
    }

    int answers (const Options& o)
    {
        const juce::File dir (o.dir);
        if (! dir.createDirectory())
            return 2;

        SimulatedUnit unit (configFor (o.model));
        fill (unit);
        unit.setRepliesOnCallerThread (true);
        std::vector<juce::MidiMessage> replies;
        unit.sendToHost = [&] (const juce::MidiMessage& m) { replies.push_back (m); };

        const auto model = juce::String::toHexString (configFor (o.model).model).paddedLeft ('0', 2).toUpperCase();
        const auto maker = "F0 7D 30 " + model + " 01 0F ";
        juce::StringArray requests { "F0 7E 7F 06 01 F7", maker + "10 F7", maker + "12 F7" };
        for (int p = 0; p < SimulatedUnit::kNumUserProgs; ++p)
            requests.add (maker + "1C " + juce::String::formatted ("%02X %02X", p / 100, p % 100) + " F7");

        juce::StringArray table;
        for (int i = 0; i < requests.size(); ++i)
        {
            replies.clear();
            unit.receiveFromHost (HexBytes::message (requests[i]));
            if (replies.size() != 1)
                return 3;
            const auto name = juce::String::formatted ("answer%03d.syx", i);
            if (! writeFile (dir.getChildFile (name), replies.front()))
                return 2;
            table.add (requests[i] + "\t" + name);
        }
        unit.shutdown();
        return dir.getChildFile ("answers.txt").replaceWithText (table.joinIntoString ("\n") + "\n", false, false, "\n") ? 0 : 2;
    }
}

int main (int argc, char** argv)
{
    std::signal (SIGTERM, onStopSignal);
    std::signal (SIGINT, onStopSignal);

    const auto options = parse (argc, argv);
    if (options.command == "serve" && options.received.isNotEmpty() && options.sent.isNotEmpty())
        return serve (options);
    if (options.command == "answers" && options.dir.isNotEmpty())
        return answers (options);

    std::fprintf (stderr, "usage: %s serve --model=M --received=FILE --sent=FILE | answers --model=M --dir=DIR\n", argv[0]);
    return 2;
}
