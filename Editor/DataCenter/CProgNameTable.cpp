/*
 * Shows the 200 user programs as a table and turns clicks, keys and clipboard commands into
 * changes of the shared data model and messages to the unit. Clicks and keys on a row end in pick,
 * which sets the current number, loads the edit buffer, sends the program and then broadcasts.
 * Cut, Clear, Insert and Paste run their row changes inside editRows, which compares bytes before
 * and after to raise the changed marks and to follow the program being edited. UpdateUserProg
 * renumbers the rows and lowers those marks. The clipboard belongs to the data model, so the
 * factory and file list fills the same one.
 */
#include "CProgNameTable.h"

#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "Host.h"
#include "HostAccess.h"
#include "MidiReceiver.h"
#include "ProgListCells.h"
#include "ProgListKeys.h"
#include "ProgPick.h"
#include "ProgRecords.h"

#include <array>
#include <vector>

const ProgListTable::ColumnDescriptor CProgNameTable::sm_amColumnDescriptors[ProgListTable::kNumColumnDescriptors] = {
    ProgListTable::column (0), ProgListTable::column (1), ProgListTable::column (2),
    ProgListTable::column (3), ProgListTable::column (4)
};

CProgNameTable::CProgNameTable() : juce::TableListBox ("ProgNameTable", nullptr)
{
    // The table base is constructed before the model base, so the model is given as null above and
    // set only here, when both exist.
    setModel (this);
    ProgListTable::setUpTable (*this, sm_amColumnDescriptors);
}

CProgNameTable::~CProgNameTable()
{
    m_aRows.clear();
}

void CProgNameTable::initialize()
{
    // Rows are made only while the list is empty; a second call keeps the programs already held
    // and only redoes names, categories and layout.
    if (m_aRows.isEmpty())
        for (int i = 0; i < kNumRows; ++i)
            Add();

    for (auto* record : m_aRows)
        ProgRecords::rewriteNameAndCategory (*record);

    ProgListTable::settleLayout (*this, true);
}

void CProgNameTable::Add()
{
    m_aRows.add (new CProgParamColumn());
    Refresh();
}

void CProgNameTable::Refresh()
{
    ProgListTable::refresh (*this, getNumRows(), m_iLastRow);
}

void CProgNameTable::UpdateUserProg()
{
    auto* dc = HostAccess::dataCenter();
    for (int row = 0; row < juce::jmin (kNumRows, m_aRows.size()); ++row)
    {
        auto* record = m_aRows[row];
        // Records carry their number with them when they are moved or pasted, so it is set back to
        // the row position here, and the row then counts as unchanged.
        record->m_iProgNo = row;
        ProgRecords::rewriteNameAndCategory (*record);
        if (dc != nullptr)
            dc->m_bProgChanged[row] = false;
    }
    repaint();
}

//==============================================================================
// Mouse and keys

void CProgNameTable::mouseDown (const juce::MouseEvent&)
{
    if (Host::getInstance() != nullptr)
        ProgListTable::activate (0, HostAccess::factoryList());
}

void CProgNameTable::focusGained (FocusChangeType)
{
    ProgListTable::activateOnFocus (0, HostAccess::factoryList());
}

void CProgNameTable::mouseDrag (const juce::MouseEvent& e)
{
    ProgListTable::passDragToParent (*this, e);
}

void CProgNameTable::mouseUp (const juce::MouseEvent&)
{
}

void CProgNameTable::pick (int row)
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr || ! isRow (row))
        return;

    // Row 137 becomes bank 1, number 37. The number and the edit buffer are set before anything is
    // sent, and the broadcast comes last so that its listeners find the new program in place.
    dc->setCurProgNo (row / 100, row % 100);
    ProgPick::loadEditBuf (*m_aRows[row]);
    if (auto* receiver = HostAccess::midiReceiver())
    {
        receiver->sendProgChange (row);
        receiver->sendProgDumpOut (row);
    }
    ProgPick::sendProgPicked();
}

void CProgNameTable::cellClicked (int rowNumber, int, const juce::MouseEvent&)
{
    if (Host::getInstance() == nullptr || ! isRow (rowNumber) || ProgPick::isRefused())
        return;
    ProgListTable::activate (0, HostAccess::factoryList());
    pick (rowNumber);
}

bool CProgNameTable::hitTest (int x, int y)
{
    // Reporting a miss keeps the mouse away from the table and its rows; the keyboard does not
    // pass through here, so keyPressed makes the same test itself.
    return ! ProgPick::isRefused() && juce::TableListBox::hitTest (x, y);
}

bool CProgNameTable::keyPressed (const juce::KeyPress& key)
{
    if (ProgPick::isRefused())
        return false;
    if (! ProgListKeys::passesKeyGap (m_lLastKeyTime))
        return false;

    const int t = ProgListKeys::navigate (*this, key, getNumRows());
    if (isRow (t))
        pick (t);
    return false;
}

int CProgNameTable::getNumRows()
{
    return m_aRows.size();
}

//==============================================================================
// Painting

void CProgNameTable::paintRowBackground (juce::Graphics& g, int, int, int, bool rowIsSelected)
{
    g.fillAll (juce::Colour (0xff303030));
    if (rowIsSelected)
    {
        g.fillAll (juce::Colours::chocolate);
        // Painting has a side effect: GetCutEnable stays false until a selected row has been
        // painted in either list.
        m_bSelShown = true;
    }
}

void CProgNameTable::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected)
{
    ProgListCells::beginCell (g);
    updateColumnStatus();

    if (isRow (rowNumber))
    {
        auto* dc = HostAccess::dataCenter();
        // Column 1 shows a changed row in yellow, or in blue when selected, where yellow would be
        // hard to read on chocolate. The bound on the row comes before the array access and must
        // stay there.
        if (columnId == 1 && dc != nullptr && rowNumber < DataCenter::kNumUserProgs && dc->m_bProgChanged[rowNumber])
            g.setColour (rowIsSelected ? juce::Colours::blue : juce::Colours::yellow);
        ProgListCells::drawCellText (g, getCellText (rowNumber, columnId), width, height);
    }

    ProgListCells::drawDivider (g, width, height);
}

juce::String CProgNameTable::getCellText (int row, int columnId)
{
    if (! isRow (row))
        return {};

    auto* record = m_aRows[row];
    switch (columnId)
    {
        case 1:
            return juce::String::formatted ("%03d", row);
        case 2:
        {
            const int p = record->m_iProgNo;
            if (p == -1)
                return "--- : ---";
            auto text = ProgListCells::numberText (p);
            // The number tells where the record came from, not where it stands: a factory program
            // pasted into row 5 can still show its ROM number. From 400 on, the text is the name
            // of the library file, which the other list holds.
            if (p >= 0 && p <= 199)
                text << "RAM";
            else if (p >= 200 && p <= 399)
                text << "ROM";
            else if (const int slot = ProgListCells::slotOf (p); slot >= 0)
                if (auto* other = HostAccess::factoryList())
                    text << other->getFileName (slot);
            return text;
        }
        default:
            return ProgListCells::nameOrCategoryText (*record, columnId);
    }
}

void CProgNameTable::updateColumnStatus()
{
    ProgListTable::setColumnStatus (*this, true);
}

//==============================================================================
// Rows

int CProgNameTable::getProgParam (int row, int index) { return ProgRecords::progParam (m_aRows, row, index); }
void CProgNameTable::setProgParam (int row, int index, int value) { ProgRecords::setProgParam (m_aRows, row, index, value); }
void CProgNameTable::setDispProgName (int row, juce::String name) { ProgRecords::setDispProgName (m_aRows, row, name); }
void CProgNameTable::setProgCategory (int row, int category) { ProgRecords::setProgCategory (m_aRows, row, category); }
int CProgNameTable::getProgCategory (int row) { return ProgRecords::progCategory (m_aRows, row); }

//==============================================================================
// Editing

void CProgNameTable::editRows (const std::function<void()>& edit)
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr)
    {
        edit();
        return;
    }

    using Bytes = std::array<unsigned char, CProgParamColumn::kProgBytes>;
    std::vector<Bytes> before ((size_t) m_aRows.size());
    for (int row = 0; row < m_aRows.size(); ++row)
        ProgRecords::toBytes (*m_aRows[row], before[(size_t) row].data());

    const int editing = dc->m_iCurProgNo;
    const bool editsARow = isRow (editing) && editing < DataCenter::kNumUserProgs;
    // The record is followed as an object, not by its row. The safe pointer turns null if the edit
    // deletes it, so the lookup below never uses a dangling pointer.
    const juce::Component::SafePointer<CProgParamColumn> record (editsARow ? m_aRows[editing] : nullptr);

    edit();

    for (int row = 0; row < juce::jmin (m_aRows.size(), DataCenter::kNumUserProgs); ++row)
    {
        Bytes after;
        ProgRecords::toBytes (*m_aRows[row], after.data());
        if (row >= (int) before.size() || after != before[(size_t) row])
            dc->m_bProgChanged[row] = true;
    }

    if (! editsARow)
        return;
    // With program 10 being edited, cutting rows 5 and 6 moves its record to row 8, and the
    // current number becomes 8.
    const int now = record != nullptr ? m_aRows.indexOf (record.getComponent()) : -1;
    if (now == editing)
        return;
    if (now >= 0)
    {
        if (dc->m_iSelProgNo == editing)
            dc->m_iSelProgNo = now;
        dc->setCurProgNo (now);
    }
    else
    {
        // Only this field is set, because setCurProgNo (-1) would also put the bank to 0 and the
        // number within it to -1.
        dc->m_iCurProgNo = -1;   // the bank stays that of the unit's program
    }
    ProgPick::sendProgPicked();   // the strip shows the new number
}

void CProgNameTable::Copy()
{
    if (auto* dc = HostAccess::dataCenter())
        ProgRecords::copySelection (*this, m_aRows, dc->m_aClipBoard);
    m_bClipFilled = true;
}

void CProgNameTable::Cut()
{
    // The copy must come first, since the deletion destroys the selected records.
    Copy();
    editRows ([this] { deleteKeyPressed(); });
}

void CProgNameTable::deleteKeyPressed()
{
    const int numBefore = m_aRows.size();
    int removed = 0;
    int first = getLastRowSelected();

    for (int i = 0; i < numBefore; ++i)
    {
        if (! isRowSelected (i))
            continue;
        // Each removal moves the later records up by one while the selection keeps the old row
        // numbers. For selected rows 5 and 6 the calls are remove (5) and remove (6 - 1), both at
        // index 5.
        m_aRows.remove (i - removed);
        m_iLastRow = i - removed;
        if (removed == 0)
            first = i;
        ++removed;
        deselectRow (i);
    }

    // The loop above has deselected every removed row, so Insert finds no selection and appends.
    // The initial programs fill the end of the list and its length stays the same.
    for (int i = 0; i < removed; ++i)
        Insert (DataCenter::m_initProgData);

    selectRow (first);
    repaint();
}

void CProgNameTable::Insert (const unsigned char* data)
{
    auto* record = new CProgParamColumn (data);
    const int p = getLastRowSelected();
    if (p >= 0)
        m_aRows.insert (p, record);
    else
        m_aRows.add (record);
    repaint();
}

void CProgNameTable::Clear()
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr)
        return;

    dc->m_aClipBoard.clear();
    // Unlike Cut, this replaces each selected record in place, so no other row moves. The copy is
    // taken first because set deletes the old record.
    editRows ([this, dc]
    {
        for (int i = 0; i < m_aRows.size(); ++i)
        {
            if (! isRowSelected (i))
                continue;
            dc->m_aClipBoard.add (ProgRecords::copyOf (*m_aRows[i]));
            m_aRows.set (i, new CProgParamColumn(), true);
        }
    });

    m_bClipFilled = true;
    repaint();
}

// The caller must have checked that the data model exists and that p is a row. The clipboard keeps
// its own records; the list receives copies.
int CProgNameTable::insertFromClipboard (int p)
{
    auto* dc = HostAccess::dataCenter();
    int inserted = 0;
    int q = p;
    for (auto* entry : dc->m_aClipBoard)
    {
        if (q <= kNumRows - 1)
        {
            m_aRows.insert (q, ProgRecords::copyOf (*entry));
            ++inserted;
        }
        ++q;
    }
    return inserted;
}

// Insert and Paste need a selected row to work at; without one they change nothing.
void CProgNameTable::Insert()
{
    const int p = getLastRowSelected();
    if (HostAccess::dataCenter() == nullptr || p < 0)
        return;

    editRows ([this, p]
    {
        const int inserted = insertFromClipboard (p);
        // The inserted rows push the same number of old ones past row 199, and these are dropped.
        // With p = 198 and five clipboard entries, two are inserted, the list grows to 202, and
        // index 200 is removed twice.
        for (int i = 0; i < inserted; ++i)
            m_aRows.remove (kNumRows);
    });
    repaint();
}

void CProgNameTable::Paste()
{
    auto* dc = HostAccess::dataCenter();
    const int p = getLastRowSelected();
    if (dc == nullptr || p < 0)
        return;

    editRows ([this, dc, p]
    {
        // The rows to be overwritten go first, always at index p because the rest moves up. With p
        // = 198 and five entries, two rows are removed and two inserted, so the length stays 200.
        for (int i = 0; i < dc->getNumRowsClipBoard(); ++i)
            if (p + i <= kNumRows - 1)
                m_aRows.remove (p);
        insertFromClipboard (p);
    });
    repaint();
}

bool CProgNameTable::CheckRange()
{
    auto* dc = HostAccess::dataCenter();
    const int p = getLastRowSelected();
    const int k = dc != nullptr ? dc->getNumRowsClipBoard() : 0;
    if (p > kNumRows || k > kNumRows)
        return false;
    // Tells whether the whole clipboard fits from the selected row on: from row 195 five entries
    // fit, six do not.
    return kNumRows - p >= k;
}

bool CProgNameTable::GetInsertEnable()
{
    return m_bClipFilled && getLastRowSelected() < kNumRows;
}

bool CProgNameTable::GetCutEnable()
{
    return m_bSelShown && getLastRowSelected() < kNumRows;
}
