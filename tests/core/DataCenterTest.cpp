#include "DataCenter.h"

#include <gtest/gtest.h>

TEST (DataCenter, NewModelHoldsTheInitialProgram)
{
    DataCenter dc;
    EXPECT_EQ (0, std::memcmp (dc.getEditBuf(), DataCenter::m_initProgData, 32));
    EXPECT_EQ (juce::String ("INIT SOUND"), dc.getCurProgName());
}
