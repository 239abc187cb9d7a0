/*
 * Holds the program being edited as a 32-byte buffer, with one saved copy of it, the current
 * program number, the clipboard and the changed marks of the user programs. Whole programs enter
 * through UpdateEditBuf or PopEditBuf, which count each load, while the name and effect setters
 * change single parts without counting. Setting an effect type also lowers the values that the new
 * type does not allow.
 */
#include "DataCenter.h"

#include "CProgParamColumn.h"
#include "NameCode.h"

#include <cstring>

// Default name "INIT SOUND", then the initial program's bytes 10-31.
const unsigned char DataCenter::m_initProgData[kProgBytes] = {
    0x29, 0x2e, 0x29, 0x34, 0x00, 0x33, 0x2f, 0x35, 0x2e, 0x24,
    0x00, 0x27, 0x01, 0x15, 0x12, 0x02, 0x03, 0x02, 0x02, 0x04, 0x11,
    0x00, 0x00, 0x0B, 0x1E, 0x11, 0x1B, 0x16, 0x07, 0x00, 0x00, 0x00
};

DataCenter::DataCenter()
{
    m_pEditBuf = new unsigned char[kProgBytes];
    std::memcpy (m_pEditBuf, m_initProgData, kProgBytes);
    m_pSaveBuf = new unsigned char[kProgBytes];
    std::memset (m_pSaveBuf, 0, kProgBytes);
}

DataCenter::~DataCenter()
{
    delete[] m_pEditBuf;
    delete[] m_pSaveBuf;
    m_aClipBoard.clear();
}

// The pointer gives direct access to the live buffer, which this object owns and frees; writes
// through it are not counted as loads.
unsigned char* DataCenter::getEditBuf() const { return m_pEditBuf; }
const unsigned char* DataCenter::getInitProgData() const { return m_initProgData; }

void DataCenter::UpdateEditBuf (unsigned char* src)
{
    // The source must hold at least 32 bytes and must not overlap the edit buffer.
    std::memcpy (m_pEditBuf, src, kProgBytes);
    ++m_iEditBufLoads;
}

void DataCenter::PushEditBuf()
{
    // There is only one level: a second push overwrites the first copy.
    m_bEditBufSaved = true;
    std::memcpy (m_pSaveBuf, m_pEditBuf, kProgBytes);
}

void DataCenter::PopEditBuf()
{
    std::memcpy (m_pEditBuf, m_pSaveBuf, kProgBytes);
    m_bEditBufSaved = false;
    ++m_iEditBufLoads;
}

void DataCenter::setCurProgNo (int bank, int number)
{
    // A number out of range leaves all three fields as they were, so they keep agreeing with each
    // other.
    if (bank > 9 || number > 99)
        return;
    m_iBankNo = bank;
    m_iProgNoInBank = number;
    m_iCurProgNo = bank * 100 + number;
}

void DataCenter::setCurProgNo (int progNo)
{
    // This form makes no range check; 650 gives bank 6 and number 50.
    m_iBankNo = progNo / 100;
    m_iProgNoInBank = progNo % 100;
    m_iCurProgNo = progNo;
}

void DataCenter::setVersionNo (int major, int minor)
{
    m_iVersionMajor = major;
    m_iVersionMinor = minor;
}

void DataCenter::setCurProgName (juce::String name)
{
    NameCode::encode (name, m_pEditBuf);
}

juce::String DataCenter::getCurProgName()
{
    return NameCode::decode (m_pEditBuf);
}

// Effect values 25 and 26 are stored in swapped order, so both the getter and the setter must go
// through here.
int DataCenter::byteOfIndex (int index)
{
    if (index == 25) return 26;
    if (index == 26) return 25;
    return index;
}

int DataCenter::getFxType (int index)
{
    if (index < 12 || index > 17)
        return 255;
    return m_pEditBuf[index];
}

void DataCenter::setFxType (int index, int type)
{
    if (index < 12 || index > 17)
        return;

    m_pEditBuf[index] = (unsigned char) type;
    // Choosing a type also raises the effect's bit in byte 11: index 13 raises bit 1. The other
    // bits are kept.
    m_pEditBuf[11] = (unsigned char) (m_pEditBuf[11] | (1 << (index - 12)));

    switch (index)
    {
        case 12: m_pEditBuf[18] = (unsigned char) clipDynValue (m_pEditBuf[12], m_pEditBuf[18]); break;
        case 13:
            // These are byte positions, not value indices: byte 26 is what getFxValue reaches as
            // index 25. Changing to type 25 with 30 in byte 24 and 20 in byte 26 leaves 27 and 15.
            m_pEditBuf[24] = (unsigned char) clipGainMFQ (m_pEditBuf[13], m_pEditBuf[24]);
            m_pEditBuf[26] = (unsigned char) clipTreble (m_pEditBuf[13], m_pEditBuf[26]);
            break;
        case 15: m_pEditBuf[21] = (unsigned char) clipModValue (m_pEditBuf[15], m_pEditBuf[21]); break;
        default: break;
    }
}

int DataCenter::getFxValue (int index)
{
    if (index < 18 || index > 29)
        return 255;
    return m_pEditBuf[byteOfIndex (index)];
}

// The value is stored without regard to the effect's type; the clip functions are applied only in
// setFxType.
void DataCenter::setFxValue (int index, int value)
{
    if (index < 18 || index > 29)
        return;
    m_pEditBuf[byteOfIndex (index)] = (unsigned char) value;
}

static int clampTo (int value, int limit)
{
    return value > limit ? limit : value;
}

int DataCenter::clipDynValue (unsigned char type, int value)
{
    switch (type)
    {
        case 0: case 2: case 7: case 9: case 17: case 19: case 20: case 21: return clampTo (value, 27);
        default: return value;
    }
}

int DataCenter::clipGainMFQ (unsigned char type, int value)
{
    if (type >= 15 && type <= 21) return clampTo (value, 4);
    if (type == 25) return clampTo (value, 27);
    return value;
}

int DataCenter::clipTreble (unsigned char type, int value)
{
    return type == 25 ? clampTo (value, 15) : value;
}

// Only the upper end is limited, and it depends on the type: 35 becomes 29 for type 20 but 11 for
// type 25. Types not listed keep their value.
int DataCenter::clipModValue (unsigned char type, int value)
{
    if (type >= 16 && type <= 18) return clampTo (value, 27);
    if (type >= 19 && type <= 21) return clampTo (value, 29);
    if (type >= 22 && type <= 28) return clampTo (value, 11);
    if (type == 33) return clampTo (value, 27);
    return value;
}

int DataCenter::getNumRowsClipBoard()
{
    return m_aClipBoard.size();
}

// The marks are raised by the device list's editRows and lowered by its UpdateUserProg.
bool DataCenter::isAnyProgChanged() const
{
    for (bool changed : m_bProgChanged)
        if (changed)
            return true;
    return false;
}
