#pragma once

#include "CProgParamColumn.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The device program list: the system's copy of the unit's 200 user programs.
class CProgNameTable : public juce::TableListBox,
                       public juce::TableListBoxModel
{
public:
    CProgNameTable();
    ~CProgNameTable() override;

    void initialize();

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int, int, int, bool) override {}
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}

    int getProgParam (int row, int index);
    void setProgParam (int row, int index, int value);
    void setDispProgName (int row, juce::String name);
    void UpdateUserProg();

    juce::OwnedArray<CProgParamColumn> m_aRows;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CProgNameTable)
};
