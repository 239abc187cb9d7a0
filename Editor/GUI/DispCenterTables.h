#pragma once

#include <juce_core/juce_core.h>

// The texts shown for raw parameter values, addressed by the raw value.
// Constant for the whole run; read on the message thread only.
extern const juce::String sDispFxVal_010[31];     // 0.0-10.0
extern const juce::String sDispFxVal_110[31];     // 1.0-10.0 in rows 0-27
extern const juce::String sDispFxVal_OSCType[17]; // oscillator types in rows 0-15
extern const juce::String sDispFxVal_Cho[31];     // modulation speed
extern const juce::String sDispFxVal_Trem[31];    // tremolo speed
extern const juce::String sDispFxVal_Pitch[31];   // pitch in rows 0-29
extern const juce::String sDispFxVal_SmPitch[13]; // key in rows 0-11

// Delay times in milliseconds for the raw delay-time values 0-99.
extern const int DTtable[100];
