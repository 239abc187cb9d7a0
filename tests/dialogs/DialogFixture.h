#pragma once

#include "DeviceLinkFixture.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The device link fixture, plus the ways a user reaches the panels and dialogs
// headless: keys into a component and the message queue run until it is quiet.
class DialogFixture : public DeviceLinkFixture
{
protected:
    // Runs the message loop until everything posted so far, and what that
    // posts in turn, has been handled (for the given number of rounds).
    void settle (int rounds = 4);

    // Each character as a keystroke into the editor, the queue settled after each.
    void type (juce::TextEditor& editor, const juce::String& text);
    void press (juce::Component& target, const juce::KeyPress& key);

    static juce::KeyPress escape (juce::ModifierKeys modifiers = {});

    // What was sent since the last call, one message a line, pauses left out.
    std::string takeSent();
};
