#include "CProgNameTable.h"

CProgNameTable::CProgNameTable() : juce::TableListBox ("ProgNameTable", nullptr)
{
    setModel (this);
}

CProgNameTable::~CProgNameTable() = default;

void CProgNameTable::initialize()
{
    while (m_aRows.size() < 200)
        m_aRows.add (new CProgParamColumn());
}

int CProgNameTable::getNumRows() { return m_aRows.size(); }

int CProgNameTable::getProgParam (int row, int index)
{
    return juce::isPositiveAndBelow (row, m_aRows.size()) ? m_aRows[row]->getProgParam (index) : 0;
}

void CProgNameTable::setProgParam (int row, int index, int value)
{
    if (juce::isPositiveAndBelow (row, m_aRows.size()))
        m_aRows[row]->setProgParam (index, value);
}

void CProgNameTable::setDispProgName (int row, juce::String name)
{
    if (juce::isPositiveAndBelow (row, m_aRows.size()))
        m_aRows[row]->setDispProgName (name);
}

void CProgNameTable::UpdateUserProg()
{
}
