/*
 * Builds the expected and actual row lists that tests compare, both ascending so that they can be
 * compared directly, and a ready-made mouse event.
 */
#include "RowTools.h"

#include "DataCenter.h"

std::vector<int> RowTools::changedRows (const DataCenter& dc)
{
    std::vector<int> rows;
    for (int r = 0; r < DataCenter::kNumUserProgs; ++r)
        if (dc.m_bProgChanged[r])
            rows.push_back (r);
    return rows;
}

std::vector<int> RowTools::rowsFrom (int first)
{
    std::vector<int> rows;
    // A first row at or past the end gives an empty list.
    for (int r = first; r < DataCenter::kNumUserProgs; ++r)
        rows.push_back (r);
    return rows;
}

juce::MouseEvent RowTools::clickOn (juce::Component& c)
{
    const auto now = juce::Time::getCurrentTime();
    // Press and event share place and time: a single click without a drag.
    return { juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, juce::ModifierKeys::leftButtonModifier,
             0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { 5.0f, 5.0f }, now, 1, false };
}
