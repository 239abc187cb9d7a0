#pragma once

// The item texts of the editor panel's six type combos, in type order:
// item n (id n) of a combo stands for the effect type n - 1.
// Constant for the whole run; read on the message thread only.
extern const char* const sDynTypeNames[27];
extern const char* const sAmpTypeNames[26];
extern const char* const sCabTypeNames[23];
extern const char* const sModTypeNames[46];
extern const char* const sDlyTypeNames[25];
extern const char* const sRevTypeNames[10];
