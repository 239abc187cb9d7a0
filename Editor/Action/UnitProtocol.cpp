/*
 * Builds outgoing messages as raw bytes. The system-exclusive builders start from header, append
 * their fields and return the bytes without F0 and F7; paramChange and the channel messages come
 * back as finished juce::MidiMessage objects. Model, mode, program and parameter values pass
 * through toDataByte, so one out of range is altered and sent, not refused.
 */
#include "UnitProtocol.h"

namespace
{
    void append (juce::MemoryBlock& block, int byte)
    {
        const auto b = (juce::uint8) byte;
        block.append (&b, 1);
    }

    // Hundreds first, then the rest: 257 is sent as 2 and 57, not as a 7-bit split.
    void appendProgNo (juce::MemoryBlock& block, int progNo)
    {
        append (block, UnitProtocol::toDataByte (progNo / 100));
        append (block, UnitProtocol::toDataByte (progNo % 100));
    }

    void appendProgram (juce::MemoryBlock& block, const int* bytes32)
    {
        for (int i = 0; i < 32; ++i)
            append (block, UnitProtocol::toDataByte (bytes32[i]));
    }
}

// 300 (0x12C) keeps 0x2C and gives 44; 200 and -1 both give 127.
juce::uint8 UnitProtocol::toDataByte (int value)
{
    const auto low = (juce::uint8) (value & 0xFF);
    return low > 0x7F ? (juce::uint8) 0x7F : low;
}

juce::MemoryBlock UnitProtocol::devInqRequest()
{
    const juce::uint8 bytes[] = { 0x7E, 0x7F, 0x06, 0x01 };
    return juce::MemoryBlock (bytes, sizeof (bytes));
}

// The function byte goes in as it is, so it must be below 0x80, as the Function values are.
juce::MemoryBlock UnitProtocol::header (juce::uint8 model, juce::uint8 function)
{
    const juce::uint8 bytes[] = { kMaker, 0x30, toDataByte (model), 0x01, 0x0F, function };
    return juce::MemoryBlock (bytes, sizeof (bytes));
}

juce::MemoryBlock UnitProtocol::modeChange (juce::uint8 model, int mode, int progNo)
{
    auto m = header (model, fnModeChange);
    append (m, toDataByte (mode));
    appendProgNo (m, progNo);
    return m;
}

juce::MemoryBlock UnitProtocol::curProgDumpRequest (juce::uint8 model)
{
    return header (model, fnCurProgDumpRequest);
}

juce::MemoryBlock UnitProtocol::progDumpRequest (juce::uint8 model, int progNo)
{
    auto m = header (model, fnProgDumpRequest);
    appendProgNo (m, progNo);
    return m;
}

juce::MemoryBlock UnitProtocol::modeRequest (juce::uint8 model)
{
    return header (model, fnModeRequest);
}

juce::MemoryBlock UnitProtocol::curProgWrite (juce::uint8 model, int progNo)
{
    auto m = header (model, fnCurProgWrite);
    appendProgNo (m, progNo);
    return m;
}

juce::MemoryBlock UnitProtocol::progWrite (juce::uint8 model, int progNo, const int* bytes32)
{
    auto m = header (model, fnProgDump);
    appendProgNo (m, progNo);
    appendProgram (m, bytes32);
    return m;
}

juce::MemoryBlock UnitProtocol::curProgDump (juce::uint8 model, const int* bytes32)
{
    auto m = header (model, fnCurProgDump);
    appendProgram (m, bytes32);
    return m;
}

juce::MidiMessage UnitProtocol::paramChange (juce::uint8 model, int index, int value)
{
    // Indexes 12 to 17 carry 0x01 after the index byte, others 0x00: index 12 with value 5 ends in
    // 0x0C 0x01 0x05 0xF7.
    const bool isType = index >= 12 && index <= 17;
    const juce::uint8 bytes[] = { 0xF0, kMaker, 0x30, toDataByte (model), 0x01, 0x0F, fnParamChange, 0x01,
                                  toDataByte (index), (juce::uint8) (isType ? 0x01 : 0x00),
                                  toDataByte (value), 0xF7 };
    return juce::MidiMessage (bytes, (int) sizeof (bytes));
}

// Channels count from 0, and only the low four bits are used. Under the MIDI standard a bank takes
// effect at the next program change, so both bank messages must precede programChange: 257 gives
// bank 2, then program 57.
juce::MidiMessage UnitProtocol::bankSelectMsb (int channel, int progNo)
{
    return juce::MidiMessage (0xB0 + (channel & 0x0F), 0x00, toDataByte (progNo / 100));
}

juce::MidiMessage UnitProtocol::bankSelectLsb (int channel)
{
    return juce::MidiMessage (0xB0 + (channel & 0x0F), 0x20, 0x00);
}

juce::MidiMessage UnitProtocol::programChange (int channel, int progNo)
{
    return juce::MidiMessage (0xC0 + (channel & 0x0F), toDataByte (progNo % 100));
}
