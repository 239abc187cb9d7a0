/*
 * Keeps the resource singleton alive as long as a ShippedResources object exists, paints single
 * components into images, and pumps the message loop so that posted notifications arrive before a
 * test looks at their effects.
 */
#include "GuiTestSupport.h"

#include "CVMXResource.h"
#include "CVMXResourceLocator.h"

#include <gtest/gtest.h>

#include <memory>

ShippedResources::ShippedResources() : ShippedResources (folder()) {}

ShippedResources::ShippedResources (const juce::File& searchFolder)
{
    // Two of these objects must not overlap: this expectation fails when an instance is already
    // there.
    EXPECT_EQ (nullptr, CVMXSingleton<CVMXResource>::sm_pInstance);
    CVMXResourceLocator::setSearchFolder (searchFolder);
    CVMXSingleton<CVMXResource>::CreateInstance();
}

ShippedResources::~ShippedResources()
{
    CVMXSingleton<CVMXResource>::DestroyInstance();
    CVMXResourceLocator::setSearchFolder ({});
}

juce::File ShippedResources::folder()
{
    return juce::File (SOUNDEDITOR_SOURCE_DIR).getChildFile ("resources");
}

juce::Image ShippedResources::image (const juce::String& name)
{
    return juce::ImageFileFormat::loadFrom (folder().getChildFile (name + ".png"));
}

juce::Image paintAlone (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paint (g);
    return image;
}

void drainMessages()
{
    // The flag is shared with the callback, so a marker that arrives after the deadline still
    // writes to live memory.
    auto arrived = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([arrived] { *arrived = true; });
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    while (! *arrived && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    EXPECT_TRUE (*arrived);
}
