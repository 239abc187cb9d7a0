#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A model of the unit: edit buffer, 200 user programs, a mode and a selected
// program, answering the editor's requests the way the real unit does. The
// transport is not its business: whatever carries the editor's messages calls
// receiveFromHost(), and the unit's own messages leave through sendToHost, on
// the unit's own thread after the reply latency. Builds its bytes itself.
class SimulatedUnit
{
public:
    static constexpr juce::uint8 kLumo = 0x00;
    static constexpr juce::uint8 kQuado = 0x08;
    static constexpr int kNumUserProgs = 200;

    using Program = std::array<juce::uint8, 32>;

    struct Config
    {
        juce::uint8 model = kQuado;
        int channel = 0;          // 0-15
        int versionMajor = 1;
        int versionMinor = 0;
        int latencyMs = 0;
    };

    explicit SimulatedUnit (Config config);
    ~SimulatedUnit();

    // The unit's messages; called on the unit's thread (or the caller's, see setRepliesOnCallerThread). Set before traffic.
    std::function<void (const juce::MidiMessage&)> sendToHost;

    // Called first thing for every message from the editor, on the caller's thread; tests arm misbehaviour here. Set before traffic.
    std::function<void (const juce::MidiMessage&)> onReceived;

    // Any thread: a message from the editor.
    void receiveFromHost (const juce::MidiMessage& message);

    //==============================================================================
    Program getEditBuffer() const;
    void setEditBuffer (const Program& program);
    Program getUserProgram (int p) const;
    void setUserProgram (int p, const Program& program);
    int getMode() const;
    void setMode (int mode);
    int getSelectedProgram() const;
    void setSelectedProgram (int p);
    int getNumReceived() const;

    void setLatency (int ms);
    // Replies go out from within receiveFromHost, with no thread and no latency (benchmarks).
    void setRepliesOnCallerThread (bool direct);

    //==============================================================================
    // The user at the unit's own controls.
    void turnKnob (int index, int value);   // parameter change, edit buffer updated
    void selectProgram (int p);             // bank select and program change, p 0-399

    // Misbehaviour, each for the next reply only, except silence.
    void dropNextReply();
    void answerWrongProgramNext (int p);    // the next program dump request gets program p
    void retryNext();                       // the next reply is a retry reply instead
    void setSilent (bool silent);           // no replies at all

    // Waits until everything scheduled has gone out.
    bool waitUntilIdle (int timeoutMs = 20000);
    // Stops the thread; nothing is sent afterwards. Idempotent.
    void shutdown();

    // A recognisable program: name (up to ten of "!"-"^" and blanks) and a pattern from seed.
    static Program makeProgram (const juce::String& name, int seed);

private:
    struct Outgoing
    {
        double dueMs;
        juce::MidiMessage message;
    };

    void handleSysEx (const juce::uint8* d, int size, std::vector<juce::MidiMessage>& replies);
    void handleMaker (const juce::uint8* d, int size, std::vector<juce::MidiMessage>& replies);
    void handleChannel (const juce::MidiMessage& m);
    juce::MidiMessage makerMessage (juce::uint8 function, const std::vector<juce::uint8>& data) const;
    juce::MidiMessage programDump (int p) const;
    void reply (std::vector<juce::MidiMessage>& replies, const juce::MidiMessage& message);
    void schedule (const std::vector<juce::MidiMessage>& messages, int latencyMs);
    void run();

    const Config m_config;

    mutable std::mutex m_stateLock;   // guards the unit's state below
    Program m_editBuffer {};
    std::array<Program, kNumUserProgs> m_userProgs {};
    int m_mode = 1;
    int m_selectedProgram = 0;
    int m_bank = 0;
    int m_numReceived = 0;
    int m_latencyMs = 0;
    bool m_bDirect = false;
    bool m_bDropNext = false;
    bool m_bRetryNext = false;
    int m_wrongProgramNext = -1;
    bool m_bSilent = false;

    std::mutex m_queueLock;           // guards the outgoing queue and the flags below
    std::condition_variable m_wake;
    std::deque<Outgoing> m_outgoing;
    double m_lastDueMs = 0;
    bool m_bSending = false;
    bool m_bExit = false;
    std::thread m_thread;             // the unit's thread: sends what is due

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimulatedUnit)
};
