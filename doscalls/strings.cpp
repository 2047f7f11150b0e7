// String and memory primitives over far memory. A string runs on within its
// segment, as the CPU's string instructions do, and is at most 65535 bytes:
// one without a terminator in its segment ends there.
#include "doscalls/farmem.h"
#include "doscalls/memory.h"

namespace doscalls {
namespace {

using farmem::step;
using platform::machine::PEEKB;
using platform::machine::POKEB;

constexpr uint16_t kLongestString = 0xFFFF;

}  // namespace

uint16_t FARLEN(FarPtr STRING) {
  uint16_t length = 0;
  while (length < kLongestString && PEEKB(step(STRING, length)) != 0) ++length;
  return length;
}

void FARCOP(FarPtr DEST, FarPtr FROM) {
  uint16_t length = FARLEN(FROM);
  FARMOV(DEST, FROM, length);
  POKEB(step(DEST, length), 0);
}

void FARCAT(FarPtr DEST, FarPtr FROM) { FARCOP(step(DEST, FARLEN(DEST)), FROM); }

void UCASE(FarPtr STRING) {
  for (uint16_t i = 0; i < kLongestString; ++i) {
    uint8_t c = PEEKB(step(STRING, i));
    if (c == 0) return;
    if (c >= 'a' && c <= 'z') POKEB(step(STRING, i), static_cast<uint8_t>(c - 'a' + 'A'));
  }
}

int16_t FARCOMPARE(FarPtr STR1, FarPtr STR2) {
  for (uint16_t i = 0; i < kLongestString; ++i) {
    uint8_t a = PEEKB(step(STR1, i));
    uint8_t b = PEEKB(step(STR2, i));
    if (a != b) return static_cast<int16_t>(a - b);
    if (a == 0) return 0;
  }
  return 0;
}

void FARMOV(FarPtr DEST, FarPtr FROM, uint16_t MLEN) {
  for (uint16_t i = 0; i < MLEN; ++i) POKEB(step(DEST, i), PEEKB(step(FROM, i)));
}

void MEMSTOSB(FarPtr DEST, uint16_t VALUE, uint16_t DSIZE) {
  for (uint16_t i = 0; i < DSIZE; ++i) POKEB(step(DEST, i), static_cast<uint8_t>(VALUE));
}

uint16_t SCALE(uint16_t A, uint16_t B, uint16_t C) {
  // The machine would stop on a divide fault here; the host must not.
  if (C == 0) return 0xFFFF;
  uint32_t quotient = static_cast<uint32_t>(A) * B / C;
  return quotient > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(quotient);
}

}  // namespace doscalls
