#include "FuzzHarness.h"

#include "ActionManager.h"
#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "FactoryPrograms.h"
#include "Host.h"
#include "MidiPortBackend.h"
#include "MidiReceiver.h"
#include "NameCode.h"
#include "Pause.h"
#include "Prompt.h"
#include "ZRLibComponent.h"

#include <cstdio>
#include <cstdlib>

// The framework's own: handles one message of the queue, false when there is none.
namespace juce { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }

namespace
{
    // Never called: its presence makes JUCE install its handlers as in the application.
    juce::JUCEApplicationBase* noApplication() { return nullptr; }

    bool setUpProcess()
    {
        juce::JUCEApplicationBase::createInstance = &noApplication;
        return true;
    }

    const bool processSetUp = setUpProcess();

    // A framework assertion is a finding like any other.
    class AssertionsFail : public juce::Logger
    {
    public:
        void logMessage (const juce::String& message) override
        {
            std::fprintf (stderr, "%s\n", message.toRawUTF8());
            if (message.startsWith ("JUCE Assertion failure"))
                FuzzHarness::fail ("a framework assertion", 0);
        }
    };

    // A byte of the unit's programs: a name of the name code's characters, then values 0-99.
    int rowByte (int row, int j)
    {
        return j < 10 ? (row * 7 + j * 13) % 62 + 1 : (row * 7 + j * 13) % 100;
    }

    // No byte of 0x80 or more inside a message, and a system-exclusive message framed by F0 and F7.
    void checkSent (const juce::MidiMessage& m)
    {
        const auto* d = m.getRawData();
        const int n = m.getRawDataSize();
        if (n <= 0 || d[0] < 0x80)
            FuzzHarness::fail ("a message sent without a status byte", n);
        if (d[0] == 0xF0)
        {
            if (d[n - 1] != 0xF7)
                FuzzHarness::fail ("a system-exclusive message sent without F7", n);
            for (int i = 1; i < n - 1; ++i)
                if (d[i] >= 0x80)
                    FuzzHarness::fail ("a system-exclusive data byte of 0x80 or more sent", d[i]);
            return;
        }
        for (int i = 1; i < n; ++i)
            if (d[i] >= 0x80)
                FuzzHarness::fail ("a channel message data byte of 0x80 or more sent", d[i]);
    }
}

FuzzHarness& FuzzHarness::get()
{
    static FuzzHarness harness;
    return harness;
}

FuzzHarness::FuzzHarness()
    : m_juce (std::make_unique<juce::ScopedJuceInitialiser_GUI>()),
      m_backend ({ "Unit In" }, { "Unit Out" }, 0, 0)
{
    juce::ignoreUnused (processSetUp);
    // The framework's leak counters are statics made on first use, and go at
    // exit before anything arranged earlier. Those of an edit with its undo
    // steps are made here, so they outlive the shut-down that the first input
    // arranges, whatever that input typed.
    {
        juce::TextEditor editor;
        editor.insertTextAtCaret ("a");
        editor.selectAll();
        editor.insertTextAtCaret ("b");
    }
    static AssertionsFail logger;
    juce::Logger::setCurrentLogger (&logger);
    Pause::setHandler ([] (int) {});
    Prompt::setHandler ([] (const Prompt::Request&) { return 0; });
    m_backend.onSent = [] (int, const juce::MidiMessage& m) { checkSent (m); };
    MidiPortBackend::install (&m_backend);

    m_lib = std::make_unique<ZRLibComponent>();
    // Lists two rows high: every change of their rows refreshes only the rows on show.
    m_lib->m_ListRAM->setSize (265, 2 * m_lib->m_ListRAM->getRowHeight() + 24);
    m_lib->m_ListROM->setSize (265, 2 * m_lib->m_ListROM->getRowHeight() + 24);
    reset();
}

FuzzHarness::~FuzzHarness()
{
    shutDown();
}

void FuzzHarness::inputDone()
{
    if (m_bShutDownArranged)
        return;
    m_bShutDownArranged = true;
    std::atexit (&FuzzHarness::shutDown);
}

void FuzzHarness::shutDown()
{
    auto& h = get();
    if (h.m_juce == nullptr)
        return;
    if (auto* host = Host::getInstance())
    {
        host->m_pMidiReceiver->m_pLibComponent = nullptr;
        host->m_pMidiReceiver->m_pActionManager = nullptr;
    }
    Host::destroyInstance();
    h.m_actions.reset();
    h.m_lib.reset();
    h.m_kept.clear();
    MidiPortBackend::install (nullptr);
    Prompt::setHandler ({});
    Pause::setHandler ({});
    h.m_juce.reset();
    juce::Logger::setCurrentLogger (nullptr);
}

void FuzzHarness::reset()
{
    // Notifications posted by the last input, so the queue does not grow.
    for (int n = 0; n < 100000 && juce::dispatchNextMessageOnSystemQueue (true); ++n)
    {
    }

    if (Host::getInstance() != nullptr)
        Host::destroyInstance();
    m_actions.reset();
    m_backend.clearLog();

    Host::createInstance();
    m_actions = std::make_unique<ActionManager>();
    rx().m_pLibComponent = m_lib.get();
    rx().m_pActionManager = m_actions.get();

    // Straight into the records: the list is never painted here.
    auto* ram = m_lib->m_ListRAM;
    for (int row = 0; row < CProgNameTable::kNumRows; ++row)
    {
        auto* record = ram->m_aRows.getUnchecked (row);
        unsigned char bytes[32];
        bool changed = false;
        for (int j = 0; j < 32; ++j)
        {
            bytes[j] = (unsigned char) rowByte (row, j);
            changed = changed || record->getProgParam (j) != bytes[j];
        }
        if (! changed)
            continue;
        for (int j = 0; j < 32; ++j)
            record->setProgParam (j, bytes[j]);
        record->setDispProgName (NameCode::decode (bytes));
    }
    if (ram->getNumSelectedRows() > 0)
        ram->deselectAllRows();
    auto* rom = m_lib->m_ListROM;
    if (rom->getNumRows() > CProgNameTable2::kNumFactoryRows)
        rom->Close();
    rom->m_iFileCount = 0;
    if (rom->getNumSelectedRows() > 0)
        rom->deselectAllRows();
}

MidiReceiver& FuzzHarness::rx() { return *Host::getInstance()->m_pMidiReceiver; }
DataCenter& FuzzHarness::dc() { return *Host::getInstance()->m_pDataCenter; }

void FuzzHarness::runPendingEvent()
{
    m_actions->runPendingEventNow();
}

void FuzzHarness::fail (const char* what, int value)
{
    std::fprintf (stderr, "broken invariant: %s (%d)\n", what, value);
    std::fflush (stderr);
    std::abort();
}

void FuzzHarness::checkInvariants()
{
    auto& d = dc();
    auto& r = rx();
    auto within = [] (const char* what, int v, int lo, int hi)
    {
        if (v < lo || v > hi)
            fail (what, v);
    };

    within ("current program number", d.m_iCurProgNo, 0, 999);
    within ("selected program number", d.m_iSelProgNo, 0, 399);
    within ("bank", d.m_iBankNo, 0, 9);
    within ("number in bank", d.m_iProgNoInBank, 0, 99);
    within ("MIDI channel", d.m_iMidiCh, 0, 15);
    within ("model byte", d.m_ucModel, 0, 0x7F);
    within ("transfer index", r.m_iTransferIndex, 0, 200);
    if (r.m_bRxAll && r.m_bTxAll)
        fail ("Receive All and Transmit All both running", 0);

    within ("rows of the device program list", m_lib->m_ListRAM->getNumRows(), 200, 200);
    auto* rom = m_lib->m_ListROM;
    within ("open-file count", rom->m_iFileCount, 0, 3);
    within ("rows of the factory and file list", rom->getNumRows(),
            200 + 200 * rom->m_iFileCount, 200 + 200 * rom->m_iFileCount);
}
