// Keyboard, direct screen output and the system timer of the DOS call
// library. Screen positions are 0-based: column 0..79, row 0..24.
#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace doscalls {

using platform::machine::FarPtr;

uint16_t KEYSTAT();  // 1 when a key waits; it is not taken
// Waits for a key: 1..255, or 256 + scan code for an extended key.
uint16_t GETKEY();
// The string through the BIOS teletype, a carriage return after each line feed.
void WRITELN(FarPtr STRING);

// A field of LN cells in the colour COLOR straight into screen memory,
// clipped to the screen. LN 0: the string and one blank. A STRING whose
// offset is 0 gives blanks.
void TPRINT(int16_t XLOC, int16_t YLOC, int16_t LN, FarPtr STRING, uint16_t COLOR);
// The attribute of LEN cells from (XLOC, YLOC) on; the caller keeps them on
// the screen.
void TCOLOR(uint16_t XLOC, uint16_t YLOC, uint16_t LEN, uint16_t COLOR);
void TEXTCURSOR(uint16_t XLOC, uint16_t YLOC);

// Vector 8, the timer tick, as the interrupt table holds it.
FarPtr GETTIMERINTERRUPTVECTOR();
// Vector 8 to ADDRESSH:ADDRESSL and the timer's divisor (0: 65536), with
// interrupts disabled.
void SETTIMERINTERRUPTVECTOR(uint16_t ADDRESSL, uint16_t ADDRESSH, uint16_t DIVISOR);

}  // namespace doscalls
