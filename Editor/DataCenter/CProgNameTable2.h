#pragma once

#include "CProgParamColumn.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The factory and file list: 200 factory programs, then the open library files.
class CProgNameTable2 : public juce::TableListBox,
                        public juce::TableListBoxModel
{
public:
    CProgNameTable2();
    ~CProgNameTable2() override;

    void initialize();

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int, int, int, bool) override {}
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}

    int getProgParam (int row, int index);

    juce::OwnedArray<CProgParamColumn> m_aRows;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CProgNameTable2)
};
