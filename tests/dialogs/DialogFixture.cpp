/*
 * Feeds keys straight into components and drains the message queue after each one, so that a test
 * finds the state a user would see once everything has been handled.
 */
#include "DialogFixture.h"

#include <atomic>
#include <memory>

void DialogFixture::settle (int rounds)
{
    for (int i = 0; i < rounds; ++i)
    {
        // The marker runs after all that was queued before it; what those messages post waits for
        // the next round. The flag is shared because the lambda can outlive a failed wait.
        auto reached = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([reached] { *reached = true; });
        ASSERT_TRUE (pumpUntil ([reached] { return reached->load(); })) << "the message queue does not drain";
    }
}

void DialogFixture::type (juce::TextEditor& editor, const juce::String& text)
{
    for (auto c : text)
    {
        editor.keyPressed (juce::KeyPress ((int) c, juce::ModifierKeys(), c));
        settle();
    }
}

void DialogFixture::press (juce::Component& target, const juce::KeyPress& key)
{
    target.keyPressed (key);
    settle();
}

juce::KeyPress DialogFixture::escape (juce::ModifierKeys modifiers)
{
    return juce::KeyPress (juce::KeyPress::escapeKey, modifiers, 0);
}

std::string DialogFixture::takeSent()
{
    juce::StringArray sent;
    for (auto& line : m_backend.takeLog())
        if (! line.startsWith ("pause"))
            sent.add (line);
    return lines (sent);
}
