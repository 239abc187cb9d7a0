#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class DataCenter;

// Small helpers of the tests that edit and pick rows of the program lists.
namespace RowTools
{
    // The user programs marked as changed, in ascending order.
    std::vector<int> changedRows (const DataCenter& dc);
    // first, first + 1, ..., 199.
    std::vector<int> rowsFrom (int first);
    // A left click at 5, 5 on the component, for cellClicked.
    juce::MouseEvent clickOn (juce::Component& c);
}
