/*
 * Keeps one program's bytes widened to ints, copied from the caller or from the initial program,
 * and converts the name in place through NameCode.
 */
#include "CProgParamColumn.h"

#include "DataCenter.h"
#include "NameCode.h"

CProgParamColumn::CProgParamColumn()
    : CProgParamColumn (DataCenter::m_initProgData)
{
}

CProgParamColumn::CProgParamColumn (const unsigned char* data)
{
    // data must point to at least 32 readable bytes.
    for (int i = 0; i < kProgBytes; ++i)
        m_iProgParam[i] = data[i];
}

CProgParamColumn::~CProgParamColumn() = default;

void CProgParamColumn::setProgParam (int i, int value) { m_iProgParam[i] = value; }
int CProgParamColumn::getProgParam (int i) { return m_iProgParam[i]; }

// Byte 10 comes right after the ten name bytes.
void CProgParamColumn::setProgCategory (int category) { m_iProgParam[10] = category; }
int CProgParamColumn::getProgCategory() { return m_iProgParam[10]; }

void CProgParamColumn::setDispProgName (juce::String name)
{
    NameCode::encode (name, m_iProgParam);
}

juce::String CProgParamColumn::getDispProgName()
{
    return NameCode::decode (m_iProgParam);
}
