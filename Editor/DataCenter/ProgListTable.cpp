/*
 * Gives a program list's table its columns and layout, keeps its selection valid when rows change,
 * and passes the active role between two lists. The column table feeds column, whose descriptors
 * setUpTable adds to the header. settleLayout comes after that and needs the table's final size.
 * The active list's number lives in the data centre, so both lists see the same value.
 */
#include "ProgListTable.h"

#include "DataCenter.h"
#include "HostAccess.h"

namespace
{
    // Holds the title as a plain pointer so that the table can be constexpr; column makes the
    // juce::String.
    struct ColumnEntry
    {
        const char* title;
        int columnId, width, minimumWidth, maximumWidth;
    };

    // The last entry can't be added to a header, as JUCE allows no column ID of 0; setUpTable
    // stops before it.
    constexpr ColumnEntry columnTable[ProgListTable::kNumColumnDescriptors] = {
        { "To :", 1, 30, 0, 30 },
        { "From", 2, 90, 30, 140 },
        { "ProgName", 3, 90, 60, 105 },
        { "Cat.", 4, 30, 30, 40 },
        { "", 0, 0, 0, 0 }
    };
}

ProgListTable::ColumnDescriptor ProgListTable::column (int index)
{
    // Checked in debug builds only, so the caller must keep index within 0-4.
    jassert (juce::isPositiveAndBelow (index, kNumColumnDescriptors));
    const auto& e = columnTable[index];
    return { e.title, e.columnId, e.width, e.minimumWidth, e.maximumWidth };
}

void ProgListTable::setUpTable (juce::TableListBox& table, const ColumnDescriptor* columns)
{
    auto& header = table.getHeader();
    for (int i = 0; i < kNumShownColumns; ++i)
        header.addColumn (columns[i].title, columns[i].columnId, columns[i].width,
                          columns[i].minimumWidth, columns[i].maximumWidth, kColumnFlags, -1);

    table.setMultipleSelectionEnabled (true);
    header.setPopupMenuActive (false);
    table.addMouseListener (&table, true);
}

void ProgListTable::fitRowHeight (juce::TableListBox& table)
{
    table.setRowHeight ((table.getHeight() - table.getHeaderHeight()) / kPageRows);
}

// The order decides the row height: 462 pixels under a 28-pixel header give 434 / 20 = 21, but
// with the header lowered to 22 first it would be 440 / 20 = 22.
void ProgListTable::settleLayout (juce::TableListBox& table, bool showFirstColumn)
{
    fitRowHeight (table);
    // Settled here, after the rows took their height from the taller default
    // header: changing the columns while a row paints would rebuild that
    // row's cells under it.
    setColumnStatus (table, showFirstColumn);
    table.deselectAllRows();
}

void ProgListTable::setColumnStatus (juce::TableListBox& table, bool showFirstColumn)
{
    auto& columns = table.getHeader();
    columns.setColumnVisible (1, showFirstColumn);
    columns.setColumnVisible (2, true);
    columns.setColumnVisible (3, true);

    // Laying the table out again while its rows paint is only worth it once.
    if (table.getHeaderHeight() != kHeaderHeight)
        table.setHeaderHeight (kHeaderHeight);
}

void ProgListTable::refresh (juce::ListBox& list, int numRows, int& lastRow)
{
    if (numRows > 0 && list.getNumSelectedRows() > 0)
    {
        list.updateContent();
        return;
    }

    if (lastRow > numRows - 1)
        lastRow = numRows - 1;
    list.selectRow (lastRow);
    list.updateContent();
}

void ProgListTable::activate (int activeList, juce::ListBox* other)
{
    if (auto* dc = HostAccess::dataCenter())
        dc->m_iActiveList = activeList;
    if (other != nullptr)
    {
        other->deselectAllRows();
        other->repaint();
    }
}

// The comparison keeps a list that regains the focus from clearing and repainting the other one
// again. Without a data centre nothing happens here, whereas activate would still deselect the
// other list.
void ProgListTable::activateOnFocus (int activeList, juce::ListBox* other)
{
    auto* dc = HostAccess::dataCenter();
    if (dc != nullptr && dc->m_iActiveList != activeList)
        activate (activeList, other);
}

void ProgListTable::passDragToParent (juce::Component& c, const juce::MouseEvent& e)
{
    if (auto* parent = c.getParentComponent())
        parent->mouseDrag (e);
}
