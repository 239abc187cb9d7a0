#pragma once

#include <juce_core/juce_core.h>

class CProgParamColumn;

// The one data model. Used on the message thread only: the device link hands
// every incoming message to the message thread before it touches anything here.
class DataCenter
{
public:
    static constexpr int kProgBytes = 32;
    static constexpr int kNumUserProgs = 200;
    static constexpr int kLibSlotBytes = 6400;
    static constexpr int kLibFileBytes = 6432;
    static constexpr int kNumLibSlots = 3;

    DataCenter();
    virtual ~DataCenter();

    unsigned char* getEditBuf() const;
    const unsigned char* getInitProgData() const;

    void UpdateEditBuf (unsigned char* src);
    void PushEditBuf();
    void PopEditBuf();

    void setCurProgNo (int bank, int number);
    void setCurProgNo (int progNo);
    void setVersionNo (int major, int minor);

    void setCurProgName (juce::String name);
    juce::String getCurProgName();

    int getFxType (int index);
    void setFxType (int index, int type);
    int getFxValue (int index);
    void setFxValue (int index, int value);

    int clipDynValue (unsigned char type, int value);
    int clipGainMFQ (unsigned char type, int value);
    int clipTreble (unsigned char type, int value);
    int clipModValue (unsigned char type, int value);

    int getNumRowsClipBoard();
    // Whether any user program is marked as changed.
    bool isAnyProgChanged() const;

    // The program byte that holds a parameter index (25 and 26 are swapped).
    static int byteOfIndex (int index);

    unsigned char* m_pEditBuf = nullptr;   // owned, 32 bytes
    unsigned char* m_pSaveBuf = nullptr;   // owned, 32 bytes
    int m_iVersionMajor = 0;
    int m_iVersionMinor = 0;
    int m_iBankNo = 0;
    int m_iProgNoInBank = 0;
    int m_iMidiCh = 0;
    int m_iCurProgNo = 0;
    unsigned char m_ucModel = 0;
    int m_iSelProgNo = 0;
    unsigned char m_ucLibSlot[kNumLibSlots][kLibSlotBytes] {};
    unsigned char m_ucSaveImage[kLibFileBytes] {};
    int m_iActiveList = 0;
    bool m_bConnected = false;
    int m_iCurPage = 0;
    bool m_bProgChanged[kNumUserProgs] {};
    bool m_bEditBufSaved = false;
    int m_iEditBufLoads = 0;   // counts the programs loaded into the edit buffer (UpdateEditBuf, PopEditBuf)
    juce::OwnedArray<CProgParamColumn> m_aClipBoard;

    static const unsigned char m_initProgData[kProgBytes];

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataCenter)
};
