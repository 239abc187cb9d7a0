#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One program record: 32 program bytes, held as whole ints, and the number it came from.
class CProgParamColumn : public juce::Component
{
public:
    static constexpr int kProgBytes = 32;

    CProgParamColumn();
    explicit CProgParamColumn (const unsigned char* data);
    ~CProgParamColumn() override;

    // No bound check: i must lie in 0-31.
    void setProgParam (int i, int value);
    int getProgParam (int i);

    void setProgCategory (int category);
    int getProgCategory();

    void setDispProgName (juce::String name);
    juce::String getDispProgName();

    int m_iProgNo = -1;

private:
    int m_iProgParam[kProgBytes] {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CProgParamColumn)
};
