/*
 * Carries out the steps two program lists have in common, as static functions without state of
 * their own: the last row, the last key time and the clipboard belong to the caller and come in by
 * reference. navigate answers a row number, rowAt turns a number into a record or null, and
 * loadEditBuf passes a record's bytes to the edit buffer. Which list is active is kept in the data
 * centre, where activate writes it.
 */
#include "ProgListCommon.h"

#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "CProgParamColumn.h"
#include "DataCenter.h"
#include "Host.h"
#include "HostAccess.h"
#include "MidiReceiver.h"
#include "ZRLibComponent.h"

// Reads the first four entries of columns, so the array must hold at least that many. Call it once
// per table, since column IDs must be unique within a header.
void ProgListCommon::setUpTable (juce::TableListBox& table, const ColumnDescriptor* columns)
{
    auto& header = table.getHeader();
    for (int i = 0; i < kNumShownColumns; ++i)
        header.addColumn (columns[i].title, columns[i].columnId, columns[i].width,
                          columns[i].minimumWidth, columns[i].maximumWidth, kColumnFlags, -1);

    table.setMultipleSelectionEnabled (true);
    header.setPopupMenuActive (false);
    table.addMouseListener (&table, true);
}

// An existing selection is kept as it is. Otherwise lastRow is lowered in the caller's variable
// too: with 10 rows, 14 becomes 9, and with no rows it becomes -1, which selects nothing.
void ProgListCommon::refresh (juce::ListBox& list, int numRows, int& lastRow)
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

void ProgListCommon::activate (int activeList, juce::ListBox* other)
{
    if (auto* dc = HostAccess::dataCenter())
        dc->m_iActiveList = activeList;
    if (other != nullptr)
    {
        other->deselectAllRows();
        other->repaint();
    }
}

// The event goes on unchanged, so its position stays relative to the component it was made for,
// not to the parent.
void ProgListCommon::passDragToParent (juce::Component& c, const juce::MouseEvent& e)
{
    if (auto* parent = c.getParentComponent())
        parent->mouseDrag (e);
}

void ProgListCommon::beginCell (juce::Graphics& g)
{
    g.setFont (juce::Font (12.0f, juce::Font::plain));
    g.setColour (juce::Colours::beige);
}

juce::String ProgListCommon::nameOrCategoryText (CProgParamColumn& record, int columnId)
{
    switch (columnId)
    {
        case 3:  return record.getDispProgName();
        case 4:  return categoryText (record.getProgCategory());
        default: return {};
    }
}

CProgParamColumn* ProgListCommon::rowAt (juce::OwnedArray<CProgParamColumn>& rows, int row)
{
    return juce::isPositiveAndBelow (row, rows.size()) ? rows.getUnchecked (row) : nullptr;
}

CProgParamColumn* ProgListCommon::rowAt (juce::OwnedArray<CProgParamColumn>& rows, int row, int index)
{
    return juce::isPositiveAndBelow (index, CProgParamColumn::kProgBytes) ? rowAt (rows, row) : nullptr;
}

// Needs the table's final height. The division drops the remainder: 470 pixels with a 22-pixel
// header give 448 / 20 = 22 per row and leave 8 pixels over.
void ProgListCommon::fitRowHeight (juce::TableListBox& table)
{
    table.setRowHeight ((table.getHeight() - table.getHeaderHeight()) / kPageRows);
}

void ProgListCommon::setColumnStatus (juce::TableListBox& table, bool showFirstColumn)
{
    auto& columns = table.getHeader();
    columns.setColumnVisible (1, showFirstColumn);
    columns.setColumnVisible (2, true);
    columns.setColumnVisible (3, true);

    // Laying the table out again while its rows paint is only worth it once.
    if (table.getHeaderHeight() != kHeaderHeight)
        table.setHeaderHeight (kHeaderHeight);
}

// A refused key doesn't restart the wait, so a held key still moves at a steady pace: after one
// accepted at 1000 ms, 1100 is refused and 1150 accepted.
bool ProgListCommon::passesKeyGap (juce::int64& lastKeyTime)
{
    const juce::int64 now = juce::Time::currentTimeMillis();
    if (now - lastKeyTime < kKeyGapMs)
        return false;
    lastKeyTime = now;
    return true;
}

// With no row selected, last is -1, so down goes to row 0 and page down to row 19 or the last row,
// if that comes first. Without Shift, and for the page keys even with it, the selection shrinks to
// the one target row.
int ProgListCommon::navigate (juce::ListBox& list, const juce::KeyPress& key, int numRows)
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
            // At the end of the list Shift leaves the selection alone, but the edge row is still
            // answered and can be picked again.
            t = numRows - 1;
        }
        else if (list.isRowSelected (t))
        {
            // The block is shrinking from its top: with 5-8 selected and 5 the last one, row 5
            // goes and the list box makes 6, the first row still selected, its last row.
            list.deselectRow (last);
        }
        else
        {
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
                // Shrinking from the bottom needs more: with 5-8 selected and 8 the last one,
                // removing 8 makes row 5 the last row. Selecting the range 5-7 again makes 7 the
                // last one; without it the next key would start from row 5.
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
        t = juce::jmin (last + kPageRows, numRows - 1);
        list.selectRow (t);
    }
    else if (code == juce::KeyPress::pageUpKey)
    {
        t = juce::jmax (last - kPageRows, 0);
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

juce::String ProgListCommon::numberText (int progNo)
{
    return juce::String::formatted ("%03d : ", progNo);
}

juce::String ProgListCommon::categoryText (int category)
{
    switch (category)
    {
        case 0:  return "[G]";
        case 1:  return "[B]";
        default: return "[-]";
    }
}

int ProgListCommon::slotOf (int progNo)
{
    return progNo >= 400 && progNo <= 999 ? (progNo - 400) / 200 : -1;
}

void ProgListCommon::drawCellText (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.drawText (text, 2, 0, width - 4, height, juce::Justification::centredLeft, true);
}

void ProgListCommon::drawDivider (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colours::black.withAlpha (0.2f));
    g.fillRect (width - 1, 0, 1, height);
}

// The caller owns the new record; copySelection hands it to the clipboard array, which deletes it.
CProgParamColumn* ProgListCommon::copyOf (CProgParamColumn& source)
{
    auto* copy = new CProgParamColumn();
    for (int j = 0; j < CProgParamColumn::kProgBytes; ++j)
        copy->setProgParam (j, source.getProgParam (j));
    copy->setDispProgName (source.getDispProgName());
    copy->m_iProgNo = source.m_iProgNo;
    copy->setProgCategory (source.getProgCategory());
    return copy;
}

void ProgListCommon::rewriteNameAndCategory (CProgParamColumn& record)
{
    record.setDispProgName (record.getDispProgName());
    record.setProgCategory (record.getProgCategory());
}

// dest must have room for kProgBytes bytes. The mask wraps values outside a byte: 256 becomes 0
// and -1 becomes 255.
void ProgListCommon::toBytes (CProgParamColumn& record, unsigned char* dest)
{
    for (int j = 0; j < CProgParamColumn::kProgBytes; ++j)
        dest[j] = (unsigned char) (record.getProgParam (j) & 0xff);
}

// Clearing deletes the old copies first, so an empty selection leaves an empty clipboard. rows and
// clipboard must be different arrays.
void ProgListCommon::copySelection (juce::ListBox& list, juce::OwnedArray<CProgParamColumn>& rows,
                                    juce::OwnedArray<CProgParamColumn>& clipboard)
{
    clipboard.clear();
    for (int i = 0; i < rows.size(); ++i)
        if (list.isRowSelected (i))
            clipboard.add (copyOf (*rows[i]));
}

CProgNameTable* ProgListCommon::deviceList()
{
    auto* lib = HostAccess::libComponent();
    return lib != nullptr ? lib->m_ListRAM : nullptr;
}

CProgNameTable2* ProgListCommon::factoryList()
{
    auto* lib = HostAccess::libComponent();
    return lib != nullptr ? lib->m_ListROM : nullptr;
}

// The message is delivered later by the message loop, so listeners haven't run yet when this
// returns.
void ProgListCommon::sendProgPicked()
{
    auto* host = Host::getInstance();
    if (host != nullptr && host->m_pProgPickBroadcaster != nullptr)
        host->m_pProgPickBroadcaster->sendChangeMessage();
}

// The bytes live on the stack and are gone once this returns.
void ProgListCommon::loadEditBuf (CProgParamColumn& record)
{
    if (auto* dc = HostAccess::dataCenter())
    {
        unsigned char bytes[CProgParamColumn::kProgBytes];
        toBytes (record, bytes);
        dc->UpdateEditBuf (bytes);
    }
}
