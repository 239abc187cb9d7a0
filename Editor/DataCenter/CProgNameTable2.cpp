#include "CProgNameTable2.h"

CProgNameTable2::CProgNameTable2() : juce::TableListBox ("ProgNameTable", nullptr)
{
    setModel (this);
}

CProgNameTable2::~CProgNameTable2() = default;

void CProgNameTable2::initialize()
{
}

int CProgNameTable2::getNumRows() { return m_aRows.size(); }

int CProgNameTable2::getProgParam (int row, int index)
{
    return juce::isPositiveAndBelow (row, m_aRows.size()) ? m_aRows[row]->getProgParam (index) : 0;
}
