#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The key handling both program lists share: the gap between accepted key
// presses and the moves of the selection. Message thread only.
class ProgListKeys
{
public:
    static constexpr int kKeyGapMs = 150;
    static constexpr int kNotHandled = -2;

    // False, leaving the time alone, while the last accepted key is less than
    // 150 ms ago; otherwise records now and answers true.
    static bool passesKeyGap (juce::int64& lastKeyTime);

    // Moves the selection for up, down, page up, page down and return (with
    // Shift for up and down) and answers the row to pick, -1 for none, or
    // kNotHandled for any other key.
    static int navigate (juce::ListBox& list, const juce::KeyPress& key, int numRows);

private:
    ProgListKeys() = delete;
};
