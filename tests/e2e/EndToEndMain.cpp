// The application itself, on virtual MIDI ports with a simulated unit behind
// them, for the end-to-end road (road.sh), which drives it from outside with X
// events. The ports and the unit are in place before the root object exists.
// Into the folder $SOUNDEDITOR_E2E_DIR it writes, whenever they change:
//   sent.log  every message the program has sent ("<output>: <bytes>") and
//             every pause ("pause <n> ms"), one a line, appended as they come
//   unit.txt  the unit's mode, selected program, edit buffer and 200 programs
//   editor.txt  the editor's current and selected program numbers, whether
//             a transfer's edit buffer is saved, whether the transfer buttons
//             are enabled (a transfer's end has run)
// and from it it takes:
//   unit.do   a line for the unit to act on, as a user at its panel:
//             "knob <index> <value>" or "select <program>"; or "silent-at
//             <program>" (no more replies from the request of that program
//             on) and "silent off"; removed when done
//   save.to   the path the next save dialog answers (none: the dialog is cancelled)

#include "Application.h"
#include "DataCenter.h"
#include "FactoryPrograms.h"
#include "FileDialogs.h"
#include "HexBytes.h"
#include "HostAccess.h"
#include "MidiPortBackend.h"
#include "NameCode.h"
#include "SimulatedUnit.h"
#include "SimulatedUnitLink.h"
#include "VirtualMidiBackend.h"
#include "ZRLibComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

namespace
{
    constexpr int kUnitPort = 1;

    juce::String unitState (const SimulatedUnit& unit)
    {
        juce::String s;
        s << "mode " << unit.getMode() << "\n"
          << "selected " << unit.getSelectedProgram() << "\n";
        const auto edit = unit.getEditBuffer();
        s << "edit " << HexBytes::of (edit.data(), 32) << "\n";
        for (int p = 0; p < SimulatedUnit::kNumUserProgs; ++p)
        {
            const auto program = unit.getUserProgram (p);
            s << juce::String::formatted ("%03d ", p) << HexBytes::of (program.data(), 32) << "\n";
        }
        return s;
    }

    SimulatedUnit::Program unitProgram (const juce::String& name, int factoryProgram)
    {
        SimulatedUnit::Program program {};
        std::copy (m_ucROMProgDataN[factoryProgram], m_ucROMProgDataN[factoryProgram] + 32, program.begin());
        NameCode::encode (name, program.data());
        return program;
    }

    void replaceFile (const juce::File& file, const juce::String& text)
    {
        const auto temp = file.getSiblingFile (file.getFileName() + ".part");
        if (temp.replaceWithText (text, false, false, "\n"))
            temp.moveFileTo (file);
    }

    // The unit and the ports, and the files that show them to the road.
    class Rig : private juce::Timer
    {
    public:
        explicit Rig (const juce::File& folder)
            : m_folder (folder),
              m_backend ({ "Midi Through Port-0", "ZR quado MIDI 1" }, { "Midi Through Port-0", "ZR quado MIDI 1" }, 0, 0),
              m_unit ({ SimulatedUnit::kQuado, 0, 1, 2, 0 })
        {
            // Sounds as a unit holds them: the factory programs, named after their places.
            for (int p = 0; p < SimulatedUnit::kNumUserProgs; ++p)
                m_unit.setUserProgram (p, unitProgram ("UNIT " + juce::String (p), p));
            m_unit.setEditBuffer (unitProgram ("ON THE UNIT", 7));
            m_unit.setMode (1);
            m_backend.recordPauses (true);
            m_unit.onReceived = [this] (const juce::MidiMessage& m)
            {
                // A program dump request, F0 7D 30 <model> 01 0F 1C <bank> <number> F7.
                const auto* d = m.getRawData();
                if (m.isSysEx() && m.getRawDataSize() >= 10 && d[6] == 0x1C && d[7] * 100 + d[8] == m_silentAt.load())
                    m_unit.setSilent (true);
            };
            m_link = std::make_unique<SimulatedUnitLink> (m_unit, m_backend, kUnitPort, kUnitPort);
            MidiPortBackend::install (&m_backend);
            FileDialogs::setHandler ([folder] (const FileDialogs::Request& request)
            {
                const auto answer = folder.getChildFile ("save.to");
                if (request.mode != FileDialogs::Mode::save || ! answer.existsAsFile())
                    return juce::File();
                const auto path = answer.loadFileAsString().trim();
                answer.deleteFile();
                return juce::File (path);
            });
            startTimer (50);
        }

        ~Rig() override
        {
            stopTimer();
            FileDialogs::setHandler ({});
            m_link.reset();
            m_unit.shutdown();
            MidiPortBackend::install (nullptr);
        }

    private:
        void timerCallback() override
        {
            actOnRequest();

            logSent();
            const auto state = unitState (m_unit);
            if (state != m_lastState)
            {
                m_lastState = state;
                replaceFile (m_folder.getChildFile ("unit.txt"), state);
            }
            if (auto* dc = HostAccess::dataCenter())
            {
                const auto* lib = HostAccess::libComponent();
                const bool transferButtons = lib != nullptr && lib->m_ButtonTx->isEnabled();
                const auto numbers = "current " + juce::String (dc->m_iCurProgNo) + "\nselected " + juce::String (dc->m_iSelProgNo)
                                     + "\nsaved " + juce::String ((int) dc->m_bEditBufSaved)
                                     + "\ntransfer buttons " + juce::String ((int) transferButtons) + "\n";
                if (numbers != m_lastNumbers)
                {
                    m_lastNumbers = numbers;
                    replaceFile (m_folder.getChildFile ("editor.txt"), numbers);
                }
            }
        }

        // Only the entries new since the last call go to the file, in one write and
        // unbuffered, so that a reader sees them at once and a tick costs the same
        // however long the log has grown.
        void logSent()
        {
            const auto entries = m_backend.getEntries();
            if (m_sentLog == nullptr || entries.size() < m_numLogged)
            {
                // The first call, a log cleared or a write that failed: the file starts afresh.
                m_sentLog = std::make_unique<juce::FileOutputStream> (m_folder.getChildFile ("sent.log"), 0);
                if (! m_sentLog->openedOk() || ! m_sentLog->setPosition (0) || m_sentLog->truncate().failed())
                {
                    m_sentLog.reset();
                    return;
                }
                m_numLogged = 0;
            }
            if (entries.size() == m_numLogged)
                return;

            juce::String text;
            for (auto i = m_numLogged; i < entries.size(); ++i)
            {
                const auto& e = entries[i];
                text << (e.output < 0 ? juce::String() : juce::String (e.output) + ": ") << e.toString() << "\n";
            }
            if (m_sentLog->write (text.toRawUTF8(), text.getNumBytesAsUTF8()))
                m_numLogged = entries.size();
            else
                m_sentLog.reset();
        }

        void actOnRequest()
        {
            const auto request = m_folder.getChildFile ("unit.do");
            if (! request.existsAsFile())
                return;
            const auto words = juce::StringArray::fromTokens (request.loadFileAsString(), false);
            request.deleteFile();
            if (words[0] == "knob")
                m_unit.turnKnob (words[1].getIntValue(), words[2].getIntValue());
            else if (words[0] == "select")
                m_unit.selectProgram (words[1].getIntValue());
            else if (words[0] == "silent-at")
                m_silentAt = words[1].getIntValue();
            else if (words[0] == "silent" && words[1] == "off")
            {
                m_silentAt = -1;
                m_unit.setSilent (false);
            }
        }

        juce::File m_folder;
        VirtualMidiBackend m_backend;
        SimulatedUnit m_unit;
        std::atomic<int> m_silentAt { -1 };   // read by the unit's thread
        std::unique_ptr<SimulatedUnitLink> m_link;
        std::unique_ptr<juce::FileOutputStream> m_sentLog;   // sent.log, open for appending
        size_t m_numLogged = 0;                               // entries in it
        juce::String m_lastState;
        juce::String m_lastNumbers;
    };

    // The application as shipped, with the rig set up before it starts and taken down after it.
    class EndToEndApplication : public Application
    {
    public:
        void initialise (const juce::String& commandLine) override
        {
            m_rig = std::make_unique<Rig> (juce::File (juce::SystemStats::getEnvironmentVariable ("SOUNDEDITOR_E2E_DIR", "/tmp")));
            Application::initialise (commandLine);
        }

        void shutdown() override
        {
            Application::shutdown();
            m_rig.reset();
        }

    private:
        std::unique_ptr<Rig> m_rig;
    };

    juce::JUCEApplicationBase* createApplication()
    {
        return new EndToEndApplication();
    }
}

int main (int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
