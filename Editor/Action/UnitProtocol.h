#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The bytes of every message the system sends to the unit, and the fields of
// every message it reads from it. Pure functions: no ports, no data model.
// System-exclusive messages are given as the bytes between F0 and F7.
class UnitProtocol
{
public:
    static constexpr juce::uint8 kMaker = 0x7D;

    enum Function : juce::uint8
    {
        fnCurProgDumpRequest = 0x10,
        fnCurProgWrite = 0x11,
        fnModeRequest = 0x12,
        fnProgDumpRequest = 0x1C,
        fnWriteCompleted = 0x21,
        fnRetry = 0x23,
        fnCurProgDump = 0x40,
        fnParamChange = 0x41,
        fnModeData = 0x42,
        fnProgDump = 0x4C,
        fnModeChange = 0x4E
    };

    // A program byte as it may travel inside a system-exclusive message: its
    // low eight bits, held below 0x80 so that a stray value never breaks the message.
    static juce::uint8 toDataByte (int value);

    static juce::MemoryBlock devInqRequest();
    static juce::MemoryBlock header (juce::uint8 model, juce::uint8 function);
    static juce::MemoryBlock modeChange (juce::uint8 model, int mode, int progNo);
    static juce::MemoryBlock curProgDumpRequest (juce::uint8 model);
    static juce::MemoryBlock progDumpRequest (juce::uint8 model, int progNo);
    static juce::MemoryBlock modeRequest (juce::uint8 model);
    static juce::MemoryBlock curProgWrite (juce::uint8 model, int progNo);
    static juce::MemoryBlock progWrite (juce::uint8 model, int progNo, const int* bytes32);
    static juce::MemoryBlock curProgDump (juce::uint8 model, const int* bytes32);

    // The whole 12-byte parameter-change message, F0 to F7.
    static juce::MidiMessage paramChange (juce::uint8 model, int index, int value);

    // Bank select (controller 0 and 32) and program change for a program number.
    static juce::MidiMessage bankSelectMsb (int channel, int progNo);
    static juce::MidiMessage bankSelectLsb (int channel);
    static juce::MidiMessage programChange (int channel, int progNo);

private:
    UnitProtocol() = delete;
};
