/*
 * A rotary slider that keeps whole values and paints itself from an image strip. It listens to
 * itself, so a change made by dragging passes through its own setValue and its upper limit.
 * Painting turns the value into a frame number with frameFor and falls back to the framework's
 * drawing when the strip can't be loaded.
 */
#include "ZRKnob.h"

#include "CVMXResource.h"

#include <algorithm>
#include <cmath>
#include <memory>

ZRKnob::ZRKnob()
{
    setName ("zrknob");
    setRange (0.0, 30.0, 1.0);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    addListener (this);
    setSize (64, 64);
}

ZRKnob::~ZRKnob()
{
    removeListener (this);
}

void ZRKnob::mouseDown (const juce::MouseEvent& e) { juce::Slider::mouseDown (e); }
void ZRKnob::mouseDrag (const juce::MouseEvent& e) { juce::Slider::mouseDrag (e); }
void ZRKnob::mouseUp (const juce::MouseEvent& e) { juce::Slider::mouseUp (e); }

void ZRKnob::resized()
{
}

juce::String ZRKnob::getTextFromValue (double value)
{
    return juce::Slider::getTextFromValue (value);
}

void ZRKnob::setValue (double newValue, bool sendUpdateMessage, bool sendMessageSynchronously)
{
    // Cut toward zero in double, so that no value can overflow an int on the way.
    double v = std::trunc (newValue);
    if (v > (double) m_iMaxValue)
        v = (double) m_iMaxValue;

    const auto notification = ! sendUpdateMessage ? juce::dontSendNotification
                            : sendMessageSynchronously ? juce::sendNotificationSync
                                                       : juce::sendNotificationAsync;
    juce::Slider::setValue (v, notification);
}

void ZRKnob::changeListenerCallback (juce::ChangeBroadcaster*)
{
}

void ZRKnob::sliderValueChanged (juce::Slider*)
{
    // Setting the value it already has changes nothing in the slider, so this call back into
    // setValue doesn't go on for ever.
    setValue (std::trunc (getValue()), true, false);
}

int ZRKnob::frameFor (int value, int maximum)
{
    const int m = maximum <= 0 ? 31 : maximum;
    // Value 10 of 20 gives 10 * 31 / 20 = 15. The full value gives 31, one past the last frame,
    // hence the cut below.
    const int f = std::min (value, m) * kNumFrames / m;
    return std::min (f, kNumFrames - 1);
}

void ZRKnob::paint (juce::Graphics& g)
{
    auto* loader = CVMXSingleton<CVMXResource>::sm_pInstance;
    std::unique_ptr<juce::Image> strip (loader != nullptr ? loader->LoadImage ("ZRlumoKnob", "png") : nullptr);
    if (strip == nullptr)
    {
        juce::Slider::paint (g);
        return;
    }

    if (m_iMaxValue <= 0)
        m_iMaxValue = 31;
    const int frame = frameFor ((int) getValue(), m_iMaxValue);
    // The frames lie one below the other: frame 3 starts at y = 123.
    g.drawImage (*strip, 8, 12, 36, 36, 0, kFrameSize * frame, kFrameSize, kFrameSize, false);
}
