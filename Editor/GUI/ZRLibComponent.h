#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CProgNameTable;
class CProgNameTable2;

// The librarian panel: owns the two program lists.
class ZRLibComponent : public juce::Component
{
public:
    ZRLibComponent();
    ~ZRLibComponent() override;

    void setTxRxEnable (bool enable);

    CProgNameTable* m_ListRAM = nullptr;    // owned
    CProgNameTable2* m_ListROM = nullptr;   // owned

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLibComponent)
};
