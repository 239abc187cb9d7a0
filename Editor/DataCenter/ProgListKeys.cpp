/*
 * Limits how fast keys are accepted and turns an accepted one into a move of the list's selection.
 * The two functions are independent: the caller keeps the key time, and has to ask passesKeyGap
 * before navigate, which moves the selection at once.
 */
#include "ProgListKeys.h"

#include "ProgListTable.h"

bool ProgListKeys::passesKeyGap (juce::int64& lastKeyTime)
{
    const juce::int64 now = juce::Time::currentTimeMillis();
    if (now - lastKeyTime < kKeyGapMs)
        return false;
    lastKeyTime = now;
    return true;
}

// The start is the row selected last, or -1 without a selection; return answers that row and
// changes nothing.
int ProgListKeys::navigate (juce::ListBox& list, const juce::KeyPress& key, int numRows)
{
    const int code = key.getKeyCode();
    const bool shift = key.getModifiers().isShiftDown();
    const int last = list.getLastRowSelected();
    int t = -1;

    if (code == juce::KeyPress::downKey)
    {
        t = last + 1;
        if (! shift)
        {
            t = juce::jmin (t, numRows - 1);
            list.selectRow (t);
        }
        else if (t >= numRows)
        {
            t = numRows - 1;
        }
        else if (list.isRowSelected (t))
        {
            list.deselectRow (last);
        }
        else
        {
            // The final false keeps the other rows selected, so the block grows by one row.
            list.selectRow (t, false, false);
        }
    }
    else if (code == juce::KeyPress::upKey)
    {
        t = last - 1;
        if (! shift)
        {
            t = juce::jmax (t, 0);
            list.selectRow (t);
        }
        else if (t < 0)
        {
            t = 0;
        }
        else
        {
            if (list.isRowSelected (t))
            {
                // Removing the last row makes the lowest selected row the last one, so the range
                // up to t is selected again to let the next key go on from t.
                list.deselectRow (last);
                const int newLast = list.getLastRowSelected();
                if (newLast >= 0)
                    list.selectRangeOfRows (newLast, t);
            }
            list.selectRow (t, false, false);
        }
    }
    else if (code == juce::KeyPress::pageDownKey)
    {
        t = juce::jmin (last + ProgListTable::kPageRows, numRows - 1);
        list.selectRow (t);
    }
    else if (code == juce::KeyPress::pageUpKey)
    {
        t = juce::jmax (last - ProgListTable::kPageRows, 0);
        list.selectRow (t);
    }
    else if (code == juce::KeyPress::returnKey)
    {
        t = last;
    }
    else
    {
        return kNotHandled;
    }

    return t;
}
