/*
 * Moves bytes to and from far memory one at a time, using step, so indexes wrap within the
 * segment. write_string stores the terminator before it tests it.
 */
#include "doscalls/farmem.h"

namespace doscalls::farmem {

using platform::machine::PEEKB;
using platform::machine::POKEB;
using platform::machine::POKEW;

void store_dword(FarPtr at, uint32_t value) {
  POKEW(at, static_cast<uint16_t>(value));
  POKEW(step(at, 2), static_cast<uint16_t>(value >> 16));
}

bool read_name(FarPtr name, char (&buffer)[kNameBytes]) {
  for (uint16_t i = 0; i < kNameBytes; ++i) {
    buffer[i] = static_cast<char>(PEEKB(step(name, i)));
    if (buffer[i] == '\0') return true;
  }
  // This clears the buffer so that a caller never holds an unterminated name.
  buffer[0] = '\0';
  return false;
}

void write_string(FarPtr dest, const char* text) {
  uint16_t i = 0;
  do {
    POKEB(step(dest, i), static_cast<uint8_t>(text[i]));
  } while (text[i++] != '\0');
}

}  // namespace doscalls::farmem
