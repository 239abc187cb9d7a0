/*
 * Builds the texts of a list cell and paints them. beginCell has to come before drawCellText,
 * which uses whatever font and colour are set, and drawDivider after it, because it leaves its own
 * colour behind.
 */
#include "ProgListCells.h"

#include "CProgParamColumn.h"

juce::String ProgListCells::numberText (int progNo)
{
    return juce::String::formatted ("%03d : ", progNo);
}

juce::String ProgListCells::categoryText (int category)
{
    switch (category)
    {
        case 0:  return "[G]";
        case 1:  return "[B]";
        default: return "[-]";
    }
}

juce::String ProgListCells::nameOrCategoryText (CProgParamColumn& record, int columnId)
{
    switch (columnId)
    {
        case 3:  return record.getDispProgName();
        case 4:  return categoryText (record.getProgCategory());
        default: return {};
    }
}

// The lower bound is needed because integer division rounds towards zero: 399 would give -1 / 200
// = 0, a valid slot.
int ProgListCells::slotOf (int progNo)
{
    return progNo >= 400 && progNo <= 999 ? (progNo - 400) / 200 : -1;
}

void ProgListCells::beginCell (juce::Graphics& g)
{
    g.setFont (juce::Font (12.0f, juce::Font::plain));
    g.setColour (juce::Colours::beige);
}

void ProgListCells::drawCellText (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.drawText (text, 2, 0, width - 4, height, juce::Justification::centredLeft, true);
}

void ProgListCells::drawDivider (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colours::black.withAlpha (0.2f));
    g.fillRect (width - 1, 0, 1, height);
}
