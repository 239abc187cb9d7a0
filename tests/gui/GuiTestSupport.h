#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The application's resource loader over the images in the source tree's
// resources/ folder (or over another folder), for as long as the object lives.
class ShippedResources
{
public:
    ShippedResources();
    explicit ShippedResources (const juce::File& folder);
    ~ShippedResources();

    static juce::File folder();
    // The shipped image of that name, decoded once for comparisons.
    static juce::Image image (const juce::String& name);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShippedResources)
};

// Paints a component alone into a cleared ARGB image of its size.
juce::Image paintAlone (juce::Component& c);

// Runs the message queue until a marker posted behind everything queued so far
// has arrived (10 s at most).
void drainMessages();
