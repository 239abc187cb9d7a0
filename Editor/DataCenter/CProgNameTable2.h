#pragma once

#include "CProgParamColumn.h"
#include "ProgListTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The factory and file list: the 200 factory programs, then 200 rows for each
// open library file (at most three). Row r holds program number r + 200.
// Read-only for the editing commands. Message thread only.
class CProgNameTable2 : public juce::TableListBox,
                        public juce::TableListBoxModel
{
public:
    static constexpr int kNumFactoryRows = 200;
    static constexpr int kRowsPerFile = 200;
    static constexpr int kMaxFiles = 3;

    CProgNameTable2();
    ~CProgNameTable2() override;

    void initialize();
    void Add (const unsigned char* data);
    void Refresh();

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

    void updateColumnStatus();
    // The text a cell shows; empty for a row outside the list or another column.
    juce::String getCellText (int row, int columnId);

    // Rows outside the list: getters answer 0 or "---", setters do nothing.
    int getProgParam (int row, int index);
    int getProgCategory (int row);
    void setProgCategory (int row, int category);
    juce::String getDispProgName (int row);
    void setDispProgName (int row, juce::String name);

    // Display names of library slots 0-2; any other slot is "---" and ignored.
    void setFileName (int slot, juce::String name);
    juce::String getFileName (int slot);

    // Appends the 200 programs of library slot m_iFileCount; the caller then raises the count.
    void UpdateProgList();
    // Drops every file row.
    void Close();

    void Copy();
    void Cut();
    void Insert();
    void Paste();

    int m_iLastRow = 0;
    int m_iFileCount = 0;   // open library files, also the next free slot
    juce::OwnedArray<CProgParamColumn> m_aRows;
    juce::String m_sFileName[kMaxFiles];
    juce::int64 m_lLastKeyTime = 0;

    static const ProgListTable::ColumnDescriptor sm_amColumnDescriptors[ProgListTable::kNumColumnDescriptors];

private:
    bool isRow (int row) const { return juce::isPositiveAndBelow (row, m_aRows.size()); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CProgNameTable2)
};
