#pragma once

#include "CProgParamColumn.h"
#include "ProgListTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The device program list: the system's copy of the unit's 200 user programs,
// row r holding user program r. Message thread only (the device link reaches
// it from there too).
class CProgNameTable : public juce::TableListBox,
                       public juce::TableListBoxModel
{
public:
    static constexpr int kNumRows = 200;

    CProgNameTable();
    ~CProgNameTable() override;

    void initialize();
    void Add();
    void Refresh();
    void UpdateUserProg();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;
    // No click reaches the list or its rows while a bulk transfer runs.
    bool hitTest (int x, int y) override;
    void focusGained (FocusChangeType cause) override;
    int getNumRows() override;

    void paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    void cellClicked (int rowNumber, int columnId, const juce::MouseEvent& e) override;
    // The Delete key removes nothing.
    void deleteKeyPressed (int) override {}

    void updateColumnStatus();
    // The text a cell shows; empty for a row outside the list or another column.
    juce::String getCellText (int row, int columnId);

    // Rows outside the list: getters answer 0, setters do nothing.
    int getProgParam (int row, int index);
    void setProgParam (int row, int index, int value);
    void setDispProgName (int row, juce::String name);
    void setProgCategory (int row, int category);
    int getProgCategory (int row);

    // Editing through the clipboard of the data model.
    void Copy();
    void Cut();
    void deleteKeyPressed();
    void Insert (const unsigned char* data);
    void Clear();
    void Insert();
    void Paste();
    bool CheckRange();
    bool GetInsertEnable();
    bool GetCutEnable();

    int m_iLastRow = 0;
    bool m_bSelShown = false;     // also raised by the factory and file list
    bool m_bClipFilled = false;   // also raised by the factory and file list
    juce::OwnedArray<CProgParamColumn> m_aRows;
    juce::int64 m_lLastKeyTime = 0;

    static const ProgListTable::ColumnDescriptor sm_amColumnDescriptors[ProgListTable::kNumColumnDescriptors];

private:
    bool isRow (int row) const { return juce::isPositiveAndBelow (row, m_aRows.size()); }
    void pick (int row);
    // Runs an edit of the rows: every row whose bytes it changed is marked as
    // changed (no mark is lowered), and the program being edited keeps its row:
    // the current and selected numbers follow it when it moved, and when it
    // went the current number names no row (-1), so that a rename or category
    // change reaches the edit buffer and the unit only.
    void editRows (const std::function<void()>& edit);
    // Copies of the clipboard's records inserted from row p on, as far as row
    // 199; answers how many.
    int insertFromClipboard (int p);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CProgNameTable)
};
