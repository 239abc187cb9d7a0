#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CProgParamColumn;
class CProgNameTable;
class CProgNameTable2;

// What the two program lists share: their columns, texts, cell drawing, key
// navigation and the copying of rows. Message thread only.
class ProgListCommon
{
public:
    struct ColumnDescriptor
    {
        juce::String title;
        int columnId;
        int width;
        int minimumWidth;
        int maximumWidth;
    };

    static constexpr int kNumColumnDescriptors = 5;
    static constexpr int kNumShownColumns = 4;
    // Visible, resizable and on the column menu; neither draggable nor sortable.
    static constexpr int kColumnFlags = juce::TableHeaderComponent::visible
                                      | juce::TableHeaderComponent::resizable
                                      | juce::TableHeaderComponent::appearsOnColumnMenu;
    static constexpr int kKeyGapMs = 150;
    static constexpr int kPageRows = 20;
    static constexpr int kHeaderHeight = 22;
    static constexpr int kNotHandled = -2;

    // Columns, multiple selection, no column menu, and the table as a listener
    // of its own mouse events and those of all its children.
    static void setUpTable (juce::TableListBox& table, const ColumnDescriptor* columns);

    // With no row selected, selects lastRow alone (first lowered to the last
    // row); then has the table read its rows again.
    static void refresh (juce::ListBox& list, int numRows, int& lastRow);

    // Makes a list the active one (0 or 1) and deselects the other list.
    static void activate (int activeList, juce::ListBox* other);

    static void passDragToParent (juce::Component& c, const juce::MouseEvent& e);

    // Font and colour of a cell's text.
    static void beginCell (juce::Graphics& g);

    // The texts of the name and category columns (3 and 4); empty for any other column.
    static juce::String nameOrCategoryText (CProgParamColumn& record, int columnId);

    // The row's record, or null for a row outside the rows.
    static CProgParamColumn* rowAt (juce::OwnedArray<CProgParamColumn>& rows, int row);
    // Byte index of a row's record, or null outside the rows or the program.
    static CProgParamColumn* rowAt (juce::OwnedArray<CProgParamColumn>& rows, int row, int index);

    // Twenty rows between the header and the bottom edge.
    static void fitRowHeight (juce::TableListBox& table);

    // Columns 2 and 3 shown, column 1 as asked, a 22-pixel header.
    static void setColumnStatus (juce::TableListBox& table, bool showFirstColumn);

    // False, leaving the time alone, while the last accepted key is less than
    // 150 ms ago; otherwise records now and answers true.
    static bool passesKeyGap (juce::int64& lastKeyTime);

    // Moves the selection for up, down, page up, page down and return (with
    // Shift for up and down) and answers the row to pick, -1 for none, or
    // kNotHandled for any other key.
    static int navigate (juce::ListBox& list, const juce::KeyPress& key, int numRows);

    static juce::String numberText (int progNo);
    static juce::String categoryText (int category);
    // The library slot (0-2) of a program number, -1 outside 400-999.
    static int slotOf (int progNo);

    static void drawCellText (juce::Graphics& g, const juce::String& text, int width, int height);
    static void drawDivider (juce::Graphics& g, int width, int height);

    // A new record with the bytes, the name through its text, the number and
    // the category of the source.
    static CProgParamColumn* copyOf (CProgParamColumn& source);

    // Sets the name again from its own text, so that codes outside the name
    // code become 0, and the category again from its own byte.
    static void rewriteNameAndCategory (CProgParamColumn& record);

    // The low eight bits of the record's 32 values.
    static void toBytes (CProgParamColumn& record, unsigned char* dest);

    // Replaces the clipboard with copies of the selected rows, in row order.
    static void copySelection (juce::ListBox& list, juce::OwnedArray<CProgParamColumn>& rows,
                               juce::OwnedArray<CProgParamColumn>& clipboard);

    // Through the root object; null while it or the object asked for is missing.
    static CProgNameTable* deviceList();
    static CProgNameTable2* factoryList();
    static void sendProgPicked();

    // Loads a row into the edit buffer.
    static void loadEditBuf (CProgParamColumn& record);

private:
    ProgListCommon() = delete;
};
