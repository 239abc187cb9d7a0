/*
 * Supplies the texts for the six effect type combos as constant tables indexed by effect type. The
 * header is included so that these const arrays get external linkage from its extern declarations;
 * without it they would be private to this translation unit. The declared sizes catch surplus
 * names at compile time, but a dropped name would leave a null pointer at the end and shift each
 * later type by one.
 */
#include "EffectTypeNames.h"

// Types 0, 2, 7, 9, 17, 19, 20 and 21 have the value scale 1.0-10.0.
const char* const sDynTypeNames[27] = {
    "COMP", "COMP SOFT", "COMP HARD", "LIMITER", "GATE", "GATE SLOW", "EXPANDER",
    "SUSTAINER", "BOOST CLEAN", "BOOST TREBLE", "BOOST MID", "OVERDRIVE", "DISTORTION",
    "FUZZ", "FUZZ OCTAVE", "AUTO WAH", "PEDAL WAH", "ENV FILTER", "SLOW ATTACK",
    "TOUCH WAH", "AUTO VOLUME", "RING MOD", "OCTAVER", "EQ BRIGHT", "EQ MID", "EQ DARK",
    "ACOUSTIC SIM"
};

// Types 15-21 have a five-position mid-frequency switch on their first knob;
// type 25 is the synth.
const char* const sAmpTypeNames[26] = {
    "CLEAN", "CLEAN BRIGHT", "CLEAN WARM", "JAZZ CLEAN", "CRUNCH", "CRUNCH HOT",
    "BLUES", "VINTAGE OD", "CLASSIC ROCK", "OVERDRIVE", "HI GAIN", "HI GAIN MOD",
    "METAL", "HEAVY METAL", "LEAD",
    "MID CLEAN", "MID CRUNCH", "MID DRIVE", "MID LEAD", "MID BOOST", "MID FUZZ", "MID METAL",
    "ACOUSTIC", "BASS AMP", "LINE DIRECT", "SYNTH"
};

// Position is the type number: "1x15 BASS" is entry 12 and so has item id 13.
const char* const sCabTypeNames[23] = {
    "1x8 OPEN", "1x10 OPEN", "1x12 OPEN", "1x12 CLOSED", "2x10 OPEN", "2x12 OPEN",
    "2x12 CLOSED", "4x10 OPEN", "4x10 CLOSED", "4x12 OPEN", "4x12 CLOSED", "4x12 VINTAGE",
    "1x15 BASS", "2x15 BASS", "4x10 BASS", "8x10 BASS", "COMBO SMALL", "COMBO LARGE",
    "STACK", "ACOUSTIC", "MIC ROOM", "MIC CLOSE", "DIRECT"
};

// Numbered variants are separate types, so "TREM2" is entry 12, not a setting of "TREM1".
const char* const sModTypeNames[46] = {
    "CHORUS1", "CHORUS2", "FLANGER1", "FLANGER2", "FLANGER3", "FLANGER4", "PHASER1",
    "PHASER2", "PHASER3", "U-VIBE1", "U-VIBE2", "TREM1", "TREM2", "TREM3", "AT PAN1",
    "AT PAN2", "ROTARY1", "ROTARY2", "ROTARY3", "PITCH1", "PITCH2", "PITCH3", "MAJ3 UP",
    "MAJ3 DOWN", "MIN3 UP", "MIN3 DOWN", "PERF4TH", "PERF5TH", "MAJ6TH", "FEEDBACK1",
    "FEEDBACK2", "FEEDBACK3", "FEEDBACK4", "FILTER", "FILTUP1", "FILTUP2", "FILTDOWN1",
    "FILTDOWN2", "TALK1", "TALK2", "TALK3", "TALK4", "RANDOM1", "RANDOM2", "RANDOM3",
    "RANDOM4"
};

// Five families of five: the third variant of the third family, "PP DLY3", is entry 2 * 5 + 2 =
// 12.
const char* const sDlyTypeNames[25] = {
    "SLAP1", "SLAP2", "SLAP3", "SLAP4", "SLAP5", "DELAY1", "DELAY2", "DELAY3", "DELAY4",
    "DELAY5", "PP DLY1", "PP DLY2", "PP DLY3", "PP DLY4", "PP DLY5", "ECHO1", "ECHO2",
    "ECHO3", "ECHO4", "ECHO5", "MULTI1", "MULTI2", "MULTI3", "MULTI4", "MULTI5"
};

// The last entry, "SPRING2", is type 9 with item id 10.
const char* const sRevTypeNames[10] = {
    "DRYAIR", "WETAIR", "ROOM1", "ROOM2", "PLATE1", "PLATE2", "HALL1", "HALL2",
    "SPRING1", "SPRING2"
};
