/*
 * Checks findPreselectedPort against a table of port name lists, each with the index it should
 * return; a mismatch reports the row's description. It needs no fixture, as the function works on
 * the names alone.
 */
#include "MidiPortPreselection.h"

#include <gtest/gtest.h>

namespace
{
    struct PreselectionCase
    {
        const char* what;
        juce::StringArray names;
        int expected;
    };
}

TEST (MidiPortPreselection, PicksTheLastPortThatShowsTheUnit)
{
    // An empty list gives -1, a list without a match falls back to 0, and otherwise the highest
    // matching index wins, whichever unit it names. Case and the single space between the words
    // both count.
    const PreselectionCase cases[] = {
        { "no ports", {}, -1 },
        { "no unit among the ports", { "Midi Through Port-0", "VirMIDI 1-0" }, 0 },
        { "the last of several matches", { "Midi Through Port-0", "ZR quado MIDI 1", "ZR lumo MIDI 1", "VirMIDI 1-0" }, 2 },
        { "a quado after a lumo", { "ZR lumo MIDI 1", "Midi Through Port-0", "ZR quado MIDI 1" }, 2 },
        { "the text inside a longer name", { "Midi Through Port-0", "USB ZR lumoX 2" }, 1 },
        { "a single matching port first", { "ZR lumo", "Midi Through Port-0" }, 0 },
        { "other letter case does not match", { "Midi Through Port-0", "zr lumo MIDI 1", "ZR Quado", "ZR LUMO" }, 0 },
        { "a case mismatch after the unit", { "Midi Through Port-0", "ZR lumo MIDI 1", "zr lumo MIDI 2" }, 1 },
        { "the words apart do not match", { "Midi Through Port-0", "ZR  lumo", "ZRquado", "lumo ZR" }, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.expected, MidiPortPreselection::findPreselectedPort (c.names)) << c.what;
}
