/*
 * Plays the device's side of the MIDI link. receiveFromHost() decodes a message and changes the
 * state under m_stateLock, collecting replies that pass through reply(), where armed misbehaviour
 * applies. schedule() then queues them with a due time, and the unit's thread in run() hands them
 * to sendToHost when they fall due; direct mode skips queue and thread. State and queue have a
 * lock each, the two are never held together, and neither is held while a callback runs.
 */
#include "SimulatedUnit.h"

namespace
{
    constexpr juce::uint8 kMaker = 0x7D;

    // The unit's byte for a parameter index: 25 and 26 trade places.
    int byteOf (int index)
    {
        // The swap is its own inverse: parameter 25 lives in byte 26 and parameter 26 in byte 25.
        return index == 25 ? 26 : (index == 26 ? 25 : index);
    }

    double now()
    {
        return juce::Time::getMillisecondCounterHiRes();
    }
}

SimulatedUnit::SimulatedUnit (Config config)
    : m_config (config), m_latencyMs (config.latencyMs)
{
    // Program 7 is named "USER 007" and uses 7 as its seed, so a test can tell from the bytes
    // which program it got.
    for (int p = 0; p < kNumUserProgs; ++p)
        m_userProgs[(size_t) p] = makeProgram ("USER " + juce::String (p).paddedLeft ('0', 3), p);
    m_editBuffer = makeProgram ("EDIT BUF", 777);
    // Started last, when the state and queue the thread works on are ready.
    m_thread = std::thread ([this] { run(); });
}

SimulatedUnit::~SimulatedUnit()
{
    shutdown();
}

// The flag is set under the queue lock, so the thread cannot miss it between its check and its
// wait. Messages still queued are dropped, and joinable() makes a second call harmless. Calling
// this from sendToHost on the unit's own thread would make the thread join itself.
void SimulatedUnit::shutdown()
{
    {
        const std::lock_guard<std::mutex> q (m_queueLock);
        m_bExit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

SimulatedUnit::Program SimulatedUnit::makeProgram (const juce::String& name, int seed)
{
    Program p {};
    for (int i = 0; i < 10; ++i)
    {
        const auto c = i < name.length() ? name[i] : ' ';
        // Characters are stored less 32: 'A' (65) becomes 33. Anything outside "!" to "^", lower
        // case included, becomes 0 like a blank.
        p[(size_t) i] = (juce::uint8) ((c >= '!' && c <= '^') ? c - 32 : 0);
    }
    p[10] = (juce::uint8) (seed % 12);        // category
    p[11] = (juce::uint8) (seed % 64);        // on/off bits
    for (int j = 12; j < 32; ++j)
        p[(size_t) j] = (juce::uint8) ((seed * 7 + j * 3) % 100);
    return p;
}

//==============================================================================
SimulatedUnit::Program SimulatedUnit::getEditBuffer() const
{
    // The copy is made under the lock, so later traffic does not change what the caller holds.
    const std::lock_guard<std::mutex> l (m_stateLock);
    return m_editBuffer;
}

void SimulatedUnit::setEditBuffer (const Program& program)
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    m_editBuffer = program;
}

SimulatedUnit::Program SimulatedUnit::getUserProgram (int p) const
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    // at() throws for a number outside 0-199.
    return m_userProgs.at ((size_t) p);
}

void SimulatedUnit::setUserProgram (int p, const Program& program)
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    m_userProgs.at ((size_t) p) = program;
}

int SimulatedUnit::getMode() const
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    return m_mode;
}

void SimulatedUnit::setMode (int mode)
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    m_mode = mode;
}

int SimulatedUnit::getSelectedProgram() const
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    return m_selectedProgram;
}

void SimulatedUnit::setSelectedProgram (int p)
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    m_selectedProgram = p;
}

int SimulatedUnit::getNumReceived() const
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    return m_numReceived;
}

void SimulatedUnit::setLatency (int ms)
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    // Applies to messages received from now on; those already queued keep their due time.
    m_latencyMs = ms;
}

void SimulatedUnit::setRepliesOnCallerThread (bool direct)
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    m_bDirect = direct;
}

void SimulatedUnit::dropNextReply()
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    m_bDropNext = true;
}

void SimulatedUnit::answerWrongProgramNext (int p)
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    // A negative p disarms this; one of 200 or more uses up the request without a reply.
    m_wrongProgramNext = p;
}

void SimulatedUnit::retryNext()
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    m_bRetryNext = true;
}

void SimulatedUnit::setSilent (bool silent)
{
    const std::lock_guard<std::mutex> l (m_stateLock);
    m_bSilent = silent;
}

//==============================================================================
juce::MidiMessage SimulatedUnit::makerMessage (juce::uint8 function, const std::vector<juce::uint8>& data) const
{
    // Seven bytes before the data and F7 after it: the 8 that handleMaker() takes off the size.
    std::vector<juce::uint8> bytes { 0xF0, kMaker, 0x30, m_config.model, 0x01, 0x0F, function };
    bytes.insert (bytes.end(), data.begin(), data.end());
    bytes.push_back (0xF7);
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

juce::MidiMessage SimulatedUnit::programDump (int p) const
{
    // MIDI data bytes stay below 0x80, so the number is split by hundreds: 137 goes out as 1 and
    // 37. The caller holds m_stateLock and has checked p.
    std::vector<juce::uint8> data { (juce::uint8) (p / 100), (juce::uint8) (p % 100) };
    const auto& program = m_userProgs[(size_t) p];
    data.insert (data.end(), program.begin(), program.end());
    return makerMessage (0x4C, data);
}

// Called with m_stateLock held: applies the misbehaviour asked for.
void SimulatedUnit::reply (std::vector<juce::MidiMessage>& replies, const juce::MidiMessage& message)
{
    // Silence comes first and leaves the armed one-shots for later. With both drop and retry
    // armed, the first reply is lost and the second becomes the retry.
    if (m_bSilent)
        return;
    if (m_bDropNext)
    {
        m_bDropNext = false;
        return;
    }
    if (m_bRetryNext)
    {
        // Built anew: assigning over a long message would leak its bytes in this framework version.
        m_bRetryNext = false;
        replies.push_back (makerMessage (0x23, {}));
        return;
    }
    replies.push_back (message);
}

void SimulatedUnit::receiveFromHost (const juce::MidiMessage& message)
{
    // Runs before the lock is taken, since the setters it may call lock the same non-recursive
    // mutex. What it arms already applies to this message.
    if (onReceived)
        onReceived (message);

    // Replies are collected under the lock and sent after its release, so sendToHost may call back
    // into the unit.
    std::vector<juce::MidiMessage> replies;
    int latency = 0;
    bool direct = false;
    {
        const std::lock_guard<std::mutex> l (m_stateLock);
        ++m_numReceived;
        if (message.isSysEx())
            handleSysEx (message.getRawData(), message.getRawDataSize(), replies);
        else
            handleChannel (message);
        latency = m_latencyMs;
        direct = m_bDirect;
    }

    if (direct)
    {
        // These go out before receiveFromHost() returns and may overtake messages still in the
        // queue.
        for (auto& r : replies)
            if (sendToHost)
                sendToHost (r);
        return;
    }
    schedule (replies, latency);
}

void SimulatedUnit::handleSysEx (const juce::uint8* d, int size, std::vector<juce::MidiMessage>& replies)
{
    // Universal device inquiry, to all devices or to the unit's channel.
    if (size == 6 && d[1] == 0x7E && (d[2] == 0x7F || d[2] == m_config.channel) && d[3] == 0x06 && d[4] == 0x01)
    {
        // Minor version comes before major, each followed by a zero: 1.0 is sent as 00 00 01 00.
        const juce::uint8 bytes[] = { 0xF0, 0x7E, (juce::uint8) m_config.channel, 0x06, 0x02, kMaker, 0x0F, 0x01,
                                      m_config.model, 0x00, (juce::uint8) m_config.versionMinor, 0x00,
                                      (juce::uint8) m_config.versionMajor, 0x00, 0xF7 };
        reply (replies, juce::MidiMessage (bytes, (int) sizeof (bytes)));
        return;
    }

    // The maker's messages addressed to this model.
    if (size >= 8 && d[1] == kMaker && d[2] == 0x30 && d[3] == m_config.model && d[4] == 0x01 && d[5] == 0x0F
        && d[size - 1] == 0xF7)
        handleMaker (d, size, replies);
}

void SimulatedUnit::handleMaker (const juce::uint8* d, int size, std::vector<juce::MidiMessage>& replies)
{
    const int dataSize = size - 8;   // between the function byte and F7
    const juce::uint8* data = d + 7;
    // Call only after checking dataSize: a request without data has just F7 here. The bytes 1 and
    // 37 give 137.
    auto progNo = [data] { return data[0] * 100 + data[1]; };

    // Runs with m_stateLock held. A known function with the wrong data size is ignored without a
    // reply.
    switch (d[6])
    {
        case 0x10:   // current-program dump request
            if (dataSize == 0)
                reply (replies, makerMessage (0x40, std::vector<juce::uint8> (m_editBuffer.begin(), m_editBuffer.end())));
            break;

        case 0x1C:   // program dump request
            if (dataSize == 2)
            {
                int p = progNo();
                if (m_wrongProgramNext >= 0)
                {
                    // The replacement is made before the range check and used once.
                    p = m_wrongProgramNext;
                    m_wrongProgramNext = -1;
                }
                if (p < kNumUserProgs)
                    reply (replies, programDump (p));
            }
            break;

        case 0x4C:   // a program to store
            // 34 is the two number bytes plus the 32 of the program. The size is tested first, so
            // progNo() reads real data.
            if (dataSize == 34 && progNo() < kNumUserProgs)
            {
                std::copy (data + 2, data + 34, m_userProgs[(size_t) progNo()].begin());
                reply (replies, makerMessage (0x21, {}));
            }
            break;

        case 0x11:   // store the edit buffer
            if (dataSize == 2 && progNo() < kNumUserProgs)
            {
                m_userProgs[(size_t) progNo()] = m_editBuffer;
                reply (replies, makerMessage (0x21, {}));
            }
            break;

        case 0x12:   // mode request
            if (dataSize == 0)
                reply (replies, makerMessage (0x42, { (juce::uint8) m_mode, (juce::uint8) (m_selectedProgram / 100),
                                                      (juce::uint8) (m_selectedProgram % 100) }));
            break;

        case 0x4E:   // mode change
            // Only the first of the three bytes is used, and no reply goes out.
            if (dataSize == 3)
                m_mode = data[0];
            break;

        case 0x40:   // current program
            if (dataSize == 32)
                std::copy (data, data + 32, m_editBuffer.begin());
            break;

        case 0x41:   // parameter change: 01, index, value / 100, value % 100
            // The limit of 30 keeps bytes 30 and 31 out of reach. The hundreds cancel out: 1 and
            // 37 store 37, just as 0 and 37 do.
            if (dataSize == 4 && data[0] == 0x01 && data[1] < 30)
                m_editBuffer[(size_t) byteOf (data[1])] = (juce::uint8) ((data[2] * 100 + data[3]) % 100);
            break;

        default:
            break;
    }
}

void SimulatedUnit::handleChannel (const juce::MidiMessage& m)
{
    // JUCE counts channels from 1, the configuration from 0.
    if (m.getChannel() != m_config.channel + 1)
        return;

    if (m.isControllerOfType (0))
    {
        // Only remembered; it takes effect with the next program change.
        m_bank = m.getControllerValue();
    }
    else if (m.isProgramChange())
    {
        // Bank 1 with program 37 selects 137; bank 5 with 20 wraps from 520 to 120. Programs
        // 200-399 can be selected but leave the edit buffer as it was.
        m_selectedProgram = (m_bank * 100 + m.getProgramChangeNumber()) % 400;
        if (m_selectedProgram < kNumUserProgs)
            m_editBuffer = m_userProgs[(size_t) m_selectedProgram];
    }
}

//==============================================================================
void SimulatedUnit::turnKnob (int index, int value)
{
    {
        const std::lock_guard<std::mutex> l (m_stateLock);
        // An index outside this range changes nothing here, yet its message is still sent.
        if (index >= 0 && index < 30)
            m_editBuffer[(size_t) byteOf (index)] = (juce::uint8) value;
    }
    // Parameters 12 to 17 go out with 1 in the hundreds place whatever the value: 37 is sent as 1,
    // 37, and for other parameters as 0, 37.
    const bool type = index >= 12 && index <= 17;
    schedule ({ makerMessage (0x41, { 0x01, (juce::uint8) index, (juce::uint8) (type ? 1 : value / 100),
                                      (juce::uint8) (value % 100) }) }, 0);
}

void SimulatedUnit::selectProgram (int p)
{
    {
        const std::lock_guard<std::mutex> l (m_stateLock);
        // The bank is kept too, so a later program change without a bank select stays in it.
        m_bank = p / 100;
        m_selectedProgram = p;
        if (p < kNumUserProgs)
            m_editBuffer = m_userProgs[(size_t) p];
    }
    const int ch = m_config.channel + 1;
    // Bank select must go first, as the program change is read against the bank; both get the same
    // due time and the queue keeps their order.
    schedule ({ juce::MidiMessage::controllerEvent (ch, 0, p / 100),
                juce::MidiMessage::programChange (ch, p % 100) }, 0);
}

//==============================================================================
void SimulatedUnit::schedule (const std::vector<juce::MidiMessage>& messages, int latencyMs)
{
    if (messages.empty())
        return;
    {
        const std::lock_guard<std::mutex> q (m_queueLock);
        // Later messages never overtake earlier ones, whatever the latency was then.
        const double due = juce::jmax (now() + latencyMs, m_lastDueMs);
        // With one message due at 1050 ms, another scheduled at 1010 ms without latency is also
        // due at 1050.
        m_lastDueMs = due;
        for (auto& m : messages)
            m_outgoing.push_back ({ due, m });
    }
    m_wake.notify_all();
}

// Holds the queue lock except while waiting or sending, and starts each round afresh, so an early
// or spurious wake-up does no harm.
void SimulatedUnit::run()
{
    std::unique_lock<std::mutex> q (m_queueLock);
    for (;;)
    {
        if (m_bExit)
            return;
        if (m_outgoing.empty())
        {
            m_wake.wait (q);
            continue;
        }
        // Due times never decrease along the queue, so the front is the next one due.
        const double wait = m_outgoing.front().dueMs - now();
        if (wait > 0)
        {
            // Waits in microseconds to keep the fraction: 0.5 ms becomes 500. A notification, such
            // as the one from shutdown(), ends the wait early.
            m_wake.wait_for (q, std::chrono::microseconds ((long long) (wait * 1000.0)));
            continue;
        }

        auto next = m_outgoing.front().message;
        m_outgoing.pop_front();
        // The queue may be empty now although its last message is still on its way; this flag
        // keeps waitUntilIdle() from answering too soon.
        m_bSending = true;
        // Unlocked for the callback, which may lead to schedule() and its lock on the same mutex.
        q.unlock();
        if (sendToHost)
            sendToHost (next);
        q.lock();
        m_bSending = false;
        // Wakes waitUntilIdle(), which waits on the same condition.
        m_wake.notify_all();
    }
}

bool SimulatedUnit::waitUntilIdle (int timeoutMs)
{
    std::unique_lock<std::mutex> q (m_queueLock);
    // False on time-out; true after shutdown() even if messages were left unsent. Called from
    // sendToHost on the unit's thread it could only time out, as m_bSending stays set until the
    // callback returns.
    return m_wake.wait_for (q, std::chrono::milliseconds (timeoutMs),
                            [this] { return m_bExit || (m_outgoing.empty() && ! m_bSending); });
}
