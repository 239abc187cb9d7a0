#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// How both program lists set up and lay out their table, refresh their rows
// and take the active role from each other. Message thread only.
class ProgListTable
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
    static constexpr int kPageRows = 20;
    static constexpr int kHeaderHeight = 22;

    // Entry 0-4 of the column table both lists use: "To :", "From", "ProgName",
    // "Cat." and an empty fifth entry.
    static ColumnDescriptor column (int index);

    // Columns, multiple selection, no column menu, and the table as a listener
    // of its own mouse events and those of all its children.
    static void setUpTable (juce::TableListBox& table, const ColumnDescriptor* columns);

    // Twenty rows between the header and the bottom edge.
    static void fitRowHeight (juce::TableListBox& table);

    // After the rows are filled: the row height, the columns and no row selected.
    static void settleLayout (juce::TableListBox& table, bool showFirstColumn);

    // Columns 2 and 3 shown, column 1 as asked, a 22-pixel header.
    static void setColumnStatus (juce::TableListBox& table, bool showFirstColumn);

    // With no row selected, selects lastRow alone (first lowered to the last
    // row); then has the table read its rows again.
    static void refresh (juce::ListBox& list, int numRows, int& lastRow);

    // Makes a list the active one (0 or 1) and deselects the other list.
    static void activate (int activeList, juce::ListBox* other);

    // The list that takes the keyboard focus becomes the active one, as a
    // press makes it, so the clipboard commands act on the list the keys go
    // to; a list that is active already changes nothing.
    static void activateOnFocus (int activeList, juce::ListBox* other);

    static void passDragToParent (juce::Component& c, const juce::MouseEvent& e);

private:
    ProgListTable() = delete;
};
