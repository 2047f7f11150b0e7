// DOS memory blocks, string and memory primitives and scaling of the DOS
// call library. Strings are NUL-terminated at far pointers; like the CPU's
// string instructions, they run on within their segment.
#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace doscalls {

using platform::machine::FarPtr;

// A DOS block of size / 16 + 1 paragraphs, size = SIZEH:SIZEL; a count that
// does not fit 16 bits is refused. The block at offset 0, or 0000:0000.
FarPtr FMALLOC(uint16_t SIZEL, uint16_t SIZEH);
// Gives back the block at segment FREEH: -1 when DOS refuses, else 0.
int16_t FFREE(uint16_t FREEL, uint16_t FREEH);

void FARCOP(FarPtr DEST, FarPtr FROM);  // with the terminator
void FARCAT(FarPtr DEST, FarPtr FROM);
uint16_t FARLEN(FarPtr STRING);
void UCASE(FarPtr STRING);  // a-z to A-Z in place
// The difference of the first differing bytes (unsigned), or 0.
int16_t FARCOMPARE(FarPtr STR1, FarPtr STR2);
void FARMOV(FarPtr DEST, FarPtr FROM, uint16_t MLEN);  // first byte to last
void MEMSTOSB(FarPtr DEST, uint16_t VALUE, uint16_t DSIZE);

// A * B / C with a 32-bit product. The caller keeps the quotient within 16
// bits and C above 0; outside that the result is 0xFFFF.
uint16_t SCALE(uint16_t A, uint16_t B, uint16_t C);

}  // namespace doscalls
