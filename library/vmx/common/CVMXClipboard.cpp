/*
 * Defines one string constant, constructed during static initialisation.
 */
#include "CVMXClipboard.h"

const juce::String CVMXClipboard::specialFormatText ("TEXT");
