// The knob: whole values cut to its own maximum, its correction of the
// framework's own changes, and the frame of the strip it draws.

#include "GuiTestSupport.h"

#include "ZRKnob.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
    struct CountingListener : juce::Slider::Listener
    {
        void sliderValueChanged (juce::Slider* s) override { values.push_back (s->getValue()); }
        std::vector<double> values;
    };

    std::unique_ptr<ZRKnob> makeKnob (double top, int maximum, double value)
    {
        auto knob = std::make_unique<ZRKnob>();
        knob->setRange (0.0, top, 1.0);
        knob->m_iMaxValue = maximum;
        knob->setValue (value, false, false);
        return knob;
    }

    juce::MouseEvent mouseAt (ZRKnob& knob, float y, float downY)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 32.0f, y },
                                 juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &knob, &knob, now, { 32.0f, downY }, now, 1, y != downY);
    }

    // Frame n of the strip as the knob is meant to draw it: scaled into 8, 12, 36 x 36.
    juce::Image referenceFrame (const juce::Image& strip, int n, int width, int height)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        g.drawImage (strip, 8, 12, 36, 36, 0, ZRKnob::kFrameSize * n, ZRKnob::kFrameSize, ZRKnob::kFrameSize, false);
        return image;
    }

    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }

    int opaquePixels (const juce::Image& image)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += image.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
        return n;
    }
}

TEST (Knob, ConstructionSettings)
{
    ZRKnob knob;
    EXPECT_EQ (juce::String ("zrknob"), knob.getName());
    EXPECT_EQ (0.0, knob.getMinimum());
    EXPECT_EQ (30.0, knob.getMaximum());
    EXPECT_EQ (1.0, knob.getInterval());
    EXPECT_EQ (juce::Slider::RotaryVerticalDrag, knob.getSliderStyle());
    EXPECT_EQ (juce::Slider::NoTextBox, knob.getTextBoxPosition());
    EXPECT_EQ (31, knob.m_iMaxValue);
    EXPECT_EQ (64, knob.getWidth());
    EXPECT_EQ (64, knob.getHeight());
    EXPECT_EQ (0.0, knob.getValue());
}

TEST (Knob, SetValueCutsTowardZeroAndToTheMaximum)
{
    const struct { int maximum; double top; double in; double out; } cases[] = {
        { 31, 30, 12.9, 12 },
        { 31, 30, -0.5, 0 },
        { 31, 30, -3.0, 0 },     // the range's lower bound
        { 4,  30, 20.0, 4 },
        { 4,  30, 4.99, 4 },
        { 31, 30, 40.0, 30 },    // the range's upper bound below the maximum
        { 11, 30, 11.0, 11 },
        { 99, 99, 99.7, 99 },
        { 99, 99, 1.0e12, 99 },  // far beyond any int
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.in) + " under maximum " + juce::String (c.maximum));
        EXPECT_EQ (c.out, makeKnob (c.top, c.maximum, c.in)->getValue());
    }
}

TEST (Knob, NotifiesOnlyOnAChangeAtOnceOrLater)
{
    ZRKnob knob;
    CountingListener listener;
    knob.addListener (&listener);

    knob.setValue (7.0, true, true);
    EXPECT_EQ (std::vector<double> { 7.0 }, listener.values);

    knob.setValue (9.0, true, false);
    EXPECT_EQ (1u, listener.values.size());   // not yet
    drainMessages();
    EXPECT_EQ ((std::vector<double> { 7.0, 9.0 }), listener.values);

    // The value the knob already holds, also after cutting: nobody hears of it.
    for (double same : { 9.0, 9.4 })
    {
        knob.setValue (same, true, true);
        knob.setValue (same, true, false);
        drainMessages();
    }
    EXPECT_EQ (2u, listener.values.size());

    knob.setValue (3.0, false, false);
    drainMessages();
    EXPECT_EQ (2u, listener.values.size());
    EXPECT_EQ (3.0, knob.getValue());
    knob.removeListener (&listener);
}

// The framework's own setter does not cut: the knob's listener does, and tells again.
TEST (Knob, CorrectsWhatTheFrameworkSetsAboveTheMaximum)
{
    ZRKnob knob;
    knob.m_iMaxValue = 4;
    CountingListener listener;
    knob.addListener (&listener);

    static_cast<juce::Slider&> (knob).setValue (20.0, juce::sendNotificationSync);
    EXPECT_EQ (4.0, knob.getValue());
    drainMessages();
    EXPECT_EQ (4.0, knob.getValue());
    ASSERT_FALSE (listener.values.empty());
    EXPECT_EQ (4.0, listener.values.back());
    knob.removeListener (&listener);
}

TEST (Knob, DragPastTheMaximumComesBackToIt)
{
    ShippedResources resources;
    const auto strip = ShippedResources::image ("ZRlumoKnob");
    ASSERT_TRUE (strip.isValid());
    const auto lastFrame = referenceFrame (strip, 30, 64, 64);

    ZRKnob knob;
    knob.m_iMaxValue = 4;
    const float downY = 200.0f;
    knob.mouseDown (mouseAt (knob, downY, downY));
    // 250 pixels sweep the whole range of 30: 10 pixels move the value by 1.2, rounded to the step.
    for (int step = 1; step <= 25; ++step)
    {
        knob.mouseDrag (mouseAt (knob, downY - 10.0f * (float) step, downY));
        SCOPED_TRACE (step);
        const int dragged = juce::roundToInt (1.2 * step);
        EXPECT_EQ ((double) std::min (dragged, 4), knob.getValue());
        if (dragged >= 4)
        {
            EXPECT_TRUE (samePixels (lastFrame, paintAlone (knob)));
        }
    }
    knob.mouseUp (mouseAt (knob, downY - 250.0f, downY));
    drainMessages();
    EXPECT_EQ (4.0, knob.getValue());
}

TEST (Knob, FrameTable)
{
    const struct { int maximum; std::vector<std::pair<int, int>> valueFrame; } table[] = {
        { 4, { { 0, 0 }, { 1, 7 }, { 2, 15 }, { 3, 23 }, { 4, 30 } } },
        { 11, { { 0, 0 }, { 1, 2 }, { 2, 5 }, { 3, 8 }, { 4, 11 }, { 5, 14 }, { 6, 16 }, { 7, 19 },
                { 8, 22 }, { 9, 25 }, { 10, 28 }, { 11, 30 } } },
        { 99, { { 0, 0 }, { 3, 0 }, { 4, 1 }, { 6, 1 }, { 7, 2 }, { 50, 15 }, { 95, 29 }, { 96, 30 }, { 99, 30 } } },
        { 0, { { 0, 0 }, { 15, 15 }, { 30, 30 } } },   // no maximum counts as 31
        { -5, { { 12, 12 } } },
    };
    for (const auto& row : table)
        for (const auto& [value, frame] : row.valueFrame)
        {
            SCOPED_TRACE (juce::String (value) + " under " + juce::String (row.maximum));
            EXPECT_EQ (frame, ZRKnob::frameFor (value, row.maximum));
        }

    for (int maximum : { 30, 31 })
        for (int v = 0; v <= 30; ++v)
            EXPECT_EQ (v, ZRKnob::frameFor (v, maximum));
}

// The frame actually drawn, found by comparing the knob's paint with every
// frame of the strip drawn into the same place.
TEST (Knob, DrawsTheFrameOfItsValue)
{
    ShippedResources resources;
    const auto strip = ShippedResources::image ("ZRlumoKnob");
    ASSERT_EQ (41, strip.getWidth());
    ASSERT_EQ (1271, strip.getHeight());

    std::vector<juce::Image> frames;
    for (int n = 0; n < 31; ++n)
        frames.push_back (referenceFrame (strip, n, 64, 64));
    for (int a = 0; a < 31; ++a)
        for (int b = a + 1; b < 31; ++b)
            ASSERT_FALSE (samePixels (frames[(size_t) a], frames[(size_t) b])) << "frames " << a << " and " << b << " look alike";

    auto drawnFrame = [&frames] (ZRKnob& knob)
    {
        const auto painted = paintAlone (knob);
        for (int n = 0; n < 31; ++n)
            if (samePixels (frames[(size_t) n], painted))
                return n;
        return -1;
    };

    const struct { int top; int maximum; int value; int frame; } cases[] = {
        { 30, 4, 0, 0 }, { 30, 4, 1, 7 }, { 30, 4, 2, 15 }, { 30, 4, 3, 23 }, { 30, 4, 4, 30 },
        { 30, 11, 1, 2 }, { 30, 11, 6, 16 }, { 30, 11, 10, 28 }, { 30, 11, 11, 30 },
        { 30, 30, 0, 0 }, { 30, 30, 13, 13 }, { 30, 30, 30, 30 },
        { 30, 31, 29, 29 }, { 30, 31, 30, 30 },
        { 99, 99, 3, 0 }, { 99, 99, 4, 1 }, { 99, 99, 50, 15 }, { 99, 99, 96, 30 }, { 99, 99, 99, 30 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.value) + " under " + juce::String (c.maximum));
        EXPECT_EQ (c.frame, drawnFrame (*makeKnob (c.top, c.maximum, c.value)));
    }

    // The owner lowers the maximum and leaves the value above it: the last frame.
    ZRKnob knob;
    knob.setValue (20, false, false);
    knob.m_iMaxValue = 4;
    EXPECT_EQ (20.0, knob.getValue());
    EXPECT_EQ (30, drawnFrame (knob));
    knob.setValue (2, false, false);
    EXPECT_EQ (15, drawnFrame (knob));

    // No maximum: the paint restores 31.
    knob.m_iMaxValue = 0;
    EXPECT_EQ (2, drawnFrame (knob));
    EXPECT_EQ (31, knob.m_iMaxValue);

    // Whatever the knob's size, only the frame's place is drawn.
    knob.setSize (100, 90);
    const auto painted = paintAlone (knob);
    EXPECT_TRUE (samePixels (referenceFrame (strip, 2, 100, 90), painted));
}

// Without its picture the framework slider paints itself; laid out by nobody,
// it has no area to draw into, so the knob shows nothing at all.
TEST (Knob, WithoutThePictureDrawsNothingAndRaisesNoError)
{
    const auto empty = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getNonexistentChildFile ("KnobTest_noImages", "");
    ASSERT_TRUE (empty.createDirectory());
    {
        ShippedResources resources (empty);
        ZRKnob knob;
        knob.setValue (12, false, false);
        EXPECT_EQ (0, opaquePixels (paintAlone (knob)));
    }
    empty.deleteRecursively();

    // No resource loader at all.
    ZRKnob knob;
    knob.setValue (30, false, false);
    EXPECT_EQ (0, opaquePixels (paintAlone (knob)));
}
