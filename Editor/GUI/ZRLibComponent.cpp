#include "ZRLibComponent.h"

#include "CProgNameTable.h"
#include "CProgNameTable2.h"

ZRLibComponent::ZRLibComponent()
{
    m_ListRAM = new CProgNameTable();
    addAndMakeVisible (m_ListRAM);
    m_ListROM = new CProgNameTable2();
    addAndMakeVisible (m_ListROM);
    setSize (800, 600);
    m_ListRAM->initialize();
    m_ListROM->initialize();
}

ZRLibComponent::~ZRLibComponent()
{
    delete m_ListRAM;
    delete m_ListROM;
}

void ZRLibComponent::setTxRxEnable (bool)
{
}
