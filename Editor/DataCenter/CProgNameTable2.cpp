/*
 * Shows the factory programs and, below them, the programs of the open library files, and loads a
 * picked one into the edit buffer and the unit. Rows are only appended at the end by
 * UpdateProgList and cut back to the factory part by Close, so that row r keeps standing for
 * program r + 200. Clicks and keys both load the edit buffer, set the current number, send a dump
 * and then broadcast. Copy fills the clipboard shared with the device list and raises that list's
 * flag, while the commands that would alter rows only show a warning.
 */
#include "CProgNameTable2.h"

#include "CProgNameTable.h"
#include "DataCenter.h"
#include "FactoryPrograms.h"
#include "Host.h"
#include "HostAccess.h"
#include "MidiReceiver.h"
#include "ProgListCells.h"
#include "ProgListKeys.h"
#include "ProgPick.h"
#include "ProgRecords.h"
#include "Prompt.h"

const ProgListTable::ColumnDescriptor CProgNameTable2::sm_amColumnDescriptors[ProgListTable::kNumColumnDescriptors] = {
    ProgListTable::column (0), ProgListTable::column (1), ProgListTable::column (2),
    ProgListTable::column (3), ProgListTable::column (4)
};

CProgNameTable2::CProgNameTable2() : juce::TableListBox ("ProgNameTable", nullptr)
{
    setModel (this);
    ProgListTable::setUpTable (*this, sm_amColumnDescriptors);
}

CProgNameTable2::~CProgNameTable2()
{
    m_aRows.clear();
}

void CProgNameTable2::initialize()
{
    // The factory rows are added once, ahead of any file rows; row 3 gets program number 203.
    if (m_aRows.isEmpty())
    {
        for (int i = 0; i < kNumFactoryRows; ++i)
        {
            Add (m_ucROMProgDataN[i]);
            m_aRows.getLast()->m_iProgNo = 200 + i;
        }
    }

    ProgListTable::settleLayout (*this, false);
}

void CProgNameTable2::Add (const unsigned char* data)
{
    m_aRows.add (new CProgParamColumn (data));
    Refresh();
}

void CProgNameTable2::Refresh()
{
    ProgListTable::refresh (*this, getNumRows(), m_iLastRow);
}

void CProgNameTable2::UpdateProgList()
{
    // The file count is the slot to read, and it is not raised here. With three files open it
    // equals kMaxFiles, and nothing is added.
    const int k = m_iFileCount;
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr || ! juce::isPositiveAndBelow (k, kMaxFiles))
        return;

    for (int i = 0; i < kRowsPerFile; ++i)
    {
        // For slot 1, i = 5 reads from byte 160 of the slot and gives number 605. With one file
        // already listed that record lands in row 405, which keeps the offset of 200 between row
        // and number.
        Add (&dc->m_ucLibSlot[k][i * CProgParamColumn::kProgBytes]);
        auto* record = m_aRows.getLast();
        record->m_iProgNo = 400 + kRowsPerFile * k + i;
        record->setDispProgName (record->getDispProgName());
    }
    repaint();
}

void CProgNameTable2::Close()
{
    // The last selected row is read before the rows go, because it decides below whether the
    // selection pointed at a file row.
    const int last = getLastRowSelected();
    if (m_aRows.size() > kNumFactoryRows)
        m_aRows.removeRange (kNumFactoryRows, m_aRows.size() - kNumFactoryRows);

    // A selection in the file rows, or none at all, falls back to the last factory row, 199. The
    // file count and the file names are left as they are.
    if (getNumSelectedRows() == 0 || last >= kNumFactoryRows)
        selectRow (kNumFactoryRows - 1);
    Refresh();
}

//==============================================================================
// Mouse and keys

void CProgNameTable2::mouseDown (const juce::MouseEvent&)
{
    if (Host::getInstance() != nullptr)
        ProgListTable::activate (1, HostAccess::deviceList());
}

void CProgNameTable2::focusGained (FocusChangeType)
{
    ProgListTable::activateOnFocus (1, HostAccess::deviceList());
}

void CProgNameTable2::mouseDrag (const juce::MouseEvent& e)
{
    ProgListTable::passDragToParent (*this, e);
}

void CProgNameTable2::mouseUp (const juce::MouseEvent&)
{
}

void CProgNameTable2::cellClicked (int rowNumber, int, const juce::MouseEvent&)
{
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr || ! isRow (rowNumber) || ProgPick::isRefused())
        return;

    ProgListTable::activate (1, HostAccess::deviceList());
    // Unlike the device list, this one sends the program's data without a program change.
    ProgPick::loadEditBuf (*m_aRows[rowNumber]);
    dc->setCurProgNo (rowNumber + 200);
    if (auto* receiver = HostAccess::midiReceiver())
        receiver->sendProgDumpOut (rowNumber + 200);
    ProgPick::sendProgPicked();
}

bool CProgNameTable2::hitTest (int x, int y)
{
    // While picks are refused the table reports a miss to the mouse; keyPressed needs its own test
    // because keys do not depend on it.
    return ! ProgPick::isRefused() && juce::TableListBox::hitTest (x, y);
}

bool CProgNameTable2::keyPressed (const juce::KeyPress& key)
{
    if (ProgPick::isRefused())
        return false;
    if (! ProgListKeys::passesKeyGap (m_lLastKeyTime))
        return false;

    const int f = ProgListKeys::navigate (*this, key, getNumRows());
    auto* dc = HostAccess::dataCenter();
    if (dc == nullptr || ! isRow (f))
        return false;

    ProgPick::loadEditBuf (*m_aRows[f]);
    // Row 450 is program 650, so bank 6, number 50. The limit of three files makes row 799 the
    // last one, and its number 999 is the highest that this form of setCurProgNo accepts.
    dc->setCurProgNo ((f + 200) / 100, (f + 200) % 100);
    if (auto* receiver = HostAccess::midiReceiver())
        receiver->sendProgDumpOut (f + 200);
    ProgPick::sendProgPicked();
    return true;
}

int CProgNameTable2::getNumRows()
{
    return m_aRows.size();
}

//==============================================================================
// Painting

void CProgNameTable2::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool rowIsSelected)
{
    // The factory part and each of the three file parts get their own shade, so the borders at
    // rows 200, 400 and 600 can be seen.
    const juce::uint32 grey = rowNumber < 200 ? 0xff303030
                            : rowNumber < 400 ? 0xff383838
                            : rowNumber < 600 ? 0xff404040
                                              : 0xff484848;
    g.fillAll (juce::Colour (grey));

    if (rowIsSelected)
    {
        g.fillAll (juce::Colours::chocolate);
        // The flag lives in the device list, whose GetCutEnable reads it, so a selection painted
        // here counts there too.
        if (auto* other = HostAccess::deviceList())
            other->m_bSelShown = true;
    }
}

void CProgNameTable2::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool)
{
    ProgListCells::beginCell (g);
    updateColumnStatus();

    if (isRow (rowNumber))
        ProgListCells::drawCellText (g, getCellText (rowNumber, columnId), width, height);

    ProgListCells::drawDivider (g, width, height);
}

juce::String CProgNameTable2::getCellText (int row, int columnId)
{
    if (! isRow (row))
        return {};

    auto* record = m_aRows[row];
    switch (columnId)
    {
        case 1:
            return juce::String::formatted ("ROM %03d", row);
        case 2:
        {
            const int p = record->m_iProgNo;
            auto text = ProgListCells::numberText (p);
            // Factory numbers end at 399; higher ones belong to a library slot and show that
            // slot's file name.
            if (p <= 399)
                text << "ROM";
            else if (const int slot = ProgListCells::slotOf (p); slot >= 0)
                text << getFileName (slot);
            return text;
        }
        default:
            return ProgListCells::nameOrCategoryText (*record, columnId);
    }
}

void CProgNameTable2::updateColumnStatus()
{
    ProgListTable::setColumnStatus (*this, false);
}

//==============================================================================
// Rows

int CProgNameTable2::getProgParam (int row, int index) { return ProgRecords::progParam (m_aRows, row, index); }
int CProgNameTable2::getProgCategory (int row) { return ProgRecords::progCategory (m_aRows, row); }
void CProgNameTable2::setProgCategory (int row, int category) { ProgRecords::setProgCategory (m_aRows, row, category); }
juce::String CProgNameTable2::getDispProgName (int row) { return ProgRecords::dispProgName (m_aRows, row, "---"); }
void CProgNameTable2::setDispProgName (int row, juce::String name) { ProgRecords::setDispProgName (m_aRows, row, name); }

// Names are kept by slot apart from the records, so a new name shows in both lists at their next
// painting without touching any row.
void CProgNameTable2::setFileName (int slot, juce::String name)
{
    if (juce::isPositiveAndBelow (slot, kMaxFiles))
        m_sFileName[slot] = name;
}

juce::String CProgNameTable2::getFileName (int slot)
{
    return juce::isPositiveAndBelow (slot, kMaxFiles) ? m_sFileName[slot] : juce::String ("---");
}

//==============================================================================
// Editing: copying only

void CProgNameTable2::Copy()
{
    if (auto* dc = HostAccess::dataCenter())
        ProgRecords::copySelection (*this, m_aRows, dc->m_aClipBoard);
    // The device list is where the clipboard can be pasted, so its flag is the one that
    // GetInsertEnable tests.
    if (auto* other = HostAccess::deviceList())
        other->m_bClipFilled = true;
}

void CProgNameTable2::Cut()
{
    // The selection still reaches the clipboard, as with Copy; only the removal is refused.
    Copy();
    Prompt::show (Prompt::Icon::warning, "Warning:", "Illegal Command.", { "  OK  " });
}

// Neither the rows nor the clipboard change; the same holds for Paste.
void CProgNameTable2::Insert()
{
    Prompt::show (Prompt::Icon::warning, "Warning:", "Cannot paste on the ROM Area.", { "  OK  " });
}

void CProgNameTable2::Paste()
{
    Prompt::show (Prompt::Icon::warning, "Warning:", "Cannot paste on the ROM Area.", { "  OK  " });
}
