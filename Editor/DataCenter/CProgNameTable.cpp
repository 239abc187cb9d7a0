#include "CProgNameTable.h"

#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "Host.h"
#include "HostAccess.h"
#include "MidiReceiver.h"

const ProgListCommon::ColumnDescriptor CProgNameTable::sm_amColumnDescriptors[ProgListCommon::kNumColumnDescriptors] = {
    { "To :", 1, 30, 0, 30 },
    { "From", 2, 90, 30, 140 },
    { "ProgName", 3, 90, 60, 105 },
    { "Cat.", 4, 30, 30, 40 },
    { "", 0, 0, 0, 0 }
};

CProgNameTable::CProgNameTable() : juce::TableListBox ("ProgNameTable", nullptr)
{
    setModel (this);
    ProgListCommon::setUpTable (*this, sm_amColumnDescriptors);
}

CProgNameTable::~CProgNameTable()
{
    m_aRows.clear();
}

void CProgNameTable::initialize()
{
    if (m_aRows.isEmpty())
        for (int i = 0; i < kNumRows; ++i)
            Add();

    for (auto* record : m_aRows)
        ProgListCommon::rewriteNameAndCategory (*record);

    ProgListCommon::fitRowHeight (*this);
    // Settled here, after the rows took their height from the taller default
    // header: changing the columns while a row paints would rebuild that
    // row's cells under it.
    updateColumnStatus();
    deselectAllRows();
}

void CProgNameTable::Add()
{
    m_aRows.add (new CProgParamColumn());
    Refresh();
}

void CProgNameTable::Refresh()
{
    ProgListCommon::refresh (*this, getNumRows(), m_iLastRow);
}

void CProgNameTable::UpdateUserProg()
{
    auto* dc = HostAccess::dataCenter();
    for (int row = 0; row < juce::jmin (kNumRows, m_aRows.size()); ++row)
    {
        auto* record = m_aRows[row];
        record->m_iProgNo = row;
        ProgListCommon::rewriteNameAndCategory (*record);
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
        ProgListCommon::activate (0, ProgListCommon::factoryList());
}

void CProgNameTable::mouseDrag (const juce::MouseEvent& e)
{
    ProgListCommon::passDragToParent (*this, e);
}

void CProgNameTable::mouseUp (const juce::MouseEvent&)
{
}

void CProgNameTable::pick (int row)
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr || ! isRow (row))
        return;

    dc->setCurProgNo (row / 100, row % 100);
    ProgListCommon::loadEditBuf (*m_aRows[row]);
    if (auto* receiver = HostAccess::midiReceiver())
    {
        receiver->sendProgChange (row);
        receiver->sendProgDumpOut (row);
    }
    ProgListCommon::sendProgPicked();
}

void CProgNameTable::cellClicked (int rowNumber, int, const juce::MouseEvent&)
{
    if (Host::getInstance() == nullptr || ! isRow (rowNumber))
        return;
    ProgListCommon::activate (0, ProgListCommon::factoryList());
    pick (rowNumber);
}

bool CProgNameTable::keyPressed (const juce::KeyPress& key)
{
    if (! ProgListCommon::passesKeyGap (m_lLastKeyTime))
        return false;

    const int t = ProgListCommon::navigate (*this, key, getNumRows());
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
        m_bSelShown = true;
    }
}

void CProgNameTable::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected)
{
    ProgListCommon::beginCell (g);
    updateColumnStatus();

    if (isRow (rowNumber))
    {
        auto* dc = HostAccess::dataCenter();
        if (columnId == 1 && dc != nullptr && rowNumber < DataCenter::kNumUserProgs && dc->m_bProgChanged[rowNumber])
            g.setColour (rowIsSelected ? juce::Colours::blue : juce::Colours::yellow);
        ProgListCommon::drawCellText (g, getCellText (rowNumber, columnId), width, height);
    }

    ProgListCommon::drawDivider (g, width, height);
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
            auto text = ProgListCommon::numberText (p);
            if (p >= 0 && p <= 199)
                text << "RAM";
            else if (p >= 200 && p <= 399)
                text << "ROM";
            else if (const int slot = ProgListCommon::slotOf (p); slot >= 0)
                if (auto* other = ProgListCommon::factoryList())
                    text << other->getFileName (slot);
            return text;
        }
        default:
            return ProgListCommon::nameOrCategoryText (*record, columnId);
    }
}

void CProgNameTable::updateColumnStatus()
{
    ProgListCommon::setColumnStatus (*this, true);
}

//==============================================================================
// Rows

bool CProgNameTable::isRow (int row) const
{
    return juce::isPositiveAndBelow (row, m_aRows.size());
}

// A byte index outside the program is treated like a row outside the list.
int CProgNameTable::getProgParam (int row, int index)
{
    auto* record = ProgListCommon::rowAt (m_aRows, row, index);
    return record != nullptr ? record->getProgParam (index) : 0;
}

void CProgNameTable::setProgParam (int row, int index, int value)
{
    if (auto* record = ProgListCommon::rowAt (m_aRows, row, index))
        record->setProgParam (index, value);
}

void CProgNameTable::setDispProgName (int row, juce::String name)
{
    if (auto* record = ProgListCommon::rowAt (m_aRows, row))
        record->setDispProgName (name);
}

void CProgNameTable::setProgCategory (int row, int category)
{
    if (auto* record = ProgListCommon::rowAt (m_aRows, row))
        record->setProgCategory (category);
}

int CProgNameTable::getProgCategory (int row)
{
    auto* record = ProgListCommon::rowAt (m_aRows, row);
    return record != nullptr ? record->getProgCategory() : 0;
}

//==============================================================================
// Editing

void CProgNameTable::markChanged (int row)
{
    auto* dc = HostAccess::dataCenter();
    if (dc != nullptr && ! dc->m_bEditBufSaved && juce::isPositiveAndBelow (row, DataCenter::kNumUserProgs))
        dc->m_bProgChanged[row] = true;
}

void CProgNameTable::Copy()
{
    if (auto* dc = HostAccess::dataCenter())
        ProgListCommon::copySelection (*this, m_aRows, dc->m_aClipBoard);
    m_bClipFilled = true;
}

void CProgNameTable::Cut()
{
    Copy();
    deleteKeyPressed();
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
        m_aRows.remove (i - removed);
        m_iLastRow = i - removed;
        if (removed == 0)
            first = i;
        ++removed;
        deselectRow (i);
    }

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
    for (int i = 0; i < m_aRows.size(); ++i)
    {
        if (! isRowSelected (i))
            continue;
        dc->m_aClipBoard.add (ProgListCommon::copyOf (*m_aRows[i]));
        m_aRows.set (i, new CProgParamColumn(), true);
        markChanged (i);
    }

    m_bClipFilled = true;
    repaint();
}

int CProgNameTable::insertFromClipboard (int p)
{
    auto* dc = HostAccess::dataCenter();
    int inserted = 0;
    int q = p;
    for (auto* entry : dc->m_aClipBoard)
    {
        if (q <= kNumRows - 1)
        {
            m_aRows.insert (q, ProgListCommon::copyOf (*entry));
            markChanged (q);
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

    const int inserted = insertFromClipboard (p);
    for (int i = 0; i < inserted; ++i)
        m_aRows.remove (kNumRows);
    repaint();
}

void CProgNameTable::Paste()
{
    auto* dc = HostAccess::dataCenter();
    const int p = getLastRowSelected();
    if (dc == nullptr || p < 0)
        return;

    for (int i = 0; i < dc->getNumRowsClipBoard(); ++i)
        if (p + i <= kNumRows - 1)
            m_aRows.remove (p);
    insertFromClipboard (p);
    repaint();
}

bool CProgNameTable::CheckRange()
{
    auto* dc = HostAccess::dataCenter();
    const int p = getLastRowSelected();
    const int k = dc != nullptr ? dc->getNumRowsClipBoard() : 0;
    if (p > kNumRows || k > kNumRows)
        return false;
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
