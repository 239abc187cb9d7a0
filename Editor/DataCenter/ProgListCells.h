#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CProgParamColumn;

// What the cells of both program lists show and how they are drawn.
class ProgListCells
{
public:
    // "%03d : ", the start of the "From" column's text.
    static juce::String numberText (int progNo);
    // "[G]", "[B]" or "[-]".
    static juce::String categoryText (int category);
    // The texts of the name and category columns (3 and 4); empty for any other column.
    static juce::String nameOrCategoryText (CProgParamColumn& record, int columnId);
    // The library slot (0-2) of a program number, -1 outside 400-999.
    static int slotOf (int progNo);

    // Font and colour of a cell's text.
    static void beginCell (juce::Graphics& g);
    static void drawCellText (juce::Graphics& g, const juce::String& text, int width, int height);
    // The column divider at the cell's right edge.
    static void drawDivider (juce::Graphics& g, int width, int height);

private:
    ProgListCells() = delete;
};
