#pragma once

// The unit's 200 factory programs, program numbers 200-399, 32 bytes each.
extern const unsigned char m_ucROMProgDataN[200][32];
