#pragma once

#include <juce_core/juce_core.h>

// Converts between the raw values of parameter indexes 18-29 and the texts shown and typed
// in the editor panel's value fields; the scale follows the block's current effect type,
// read from the data model. Owned by the editor panel; message thread only.
class DispCenter
{
public:
    DispCenter();
    virtual ~DispCenter();

    // Raw value -> shown text. "---" without a data model, and for a value past its table.
    juce::String getZRDispVal (int index, int value);
    juce::String getDisp_DynValue (unsigned char type, int value);
    juce::String getDisp_ModValue (unsigned char type, int value);
    juce::String getDisp_GainMFQ (unsigned char type, int value);
    juce::String getDisp_Treble (unsigned char type, int value);
    juce::String getDisp_DlyTime (unsigned char type, int value);

    // Typed text -> raw value. With a data model always a step of the scale that the index
    // and type select; without one the text's leading whole number.
    int getZREditVal (int index, juce::String text);
    int make010ValueFromStr (juce::String text);
    int make110ValueFromStr (juce::String text);
    int makeChoValueFromStr (juce::String text);
    int makeTremValueFromStr (juce::String text);
    int makePitchValueFromStr (juce::String text);
    int makeNoteValueFromStr (juce::String text);
    int makeDynValueFromStr (unsigned char type, juce::String text);
    int makeModValueFromStr (unsigned char type, juce::String text);
    int makeGainMFQFromStr (unsigned char type, juce::String text);
    int makeTrebleFromStr (unsigned char type, juce::String text);
    int makeDlyTimeFromStr (unsigned char type, juce::String text);

    juce::String m_strDispVal; // the text of the last getZRDispVal call that found a data model

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DispCenter)
};
