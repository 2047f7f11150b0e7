// Helpers of the DOS call library for far memory: stepping through a
// segment, 32-bit words, and names brought into near memory for DOS.
#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace doscalls::farmem {

using platform::machine::FarPtr;

// A DOS path with drive, directory and name, and its terminator.
inline constexpr int kNameBytes = 80;

// Both halves 0.
inline constexpr bool is_null(FarPtr p) { return p.offset == 0 && p.segment == 0; }

// `count` bytes on within the segment; the offset wraps as the CPU's does.
inline constexpr FarPtr step(FarPtr p, uint16_t count) {
  return {static_cast<uint16_t>(p.offset + count), p.segment};
}

// `count` bytes on in linear memory: segment by count / 16, offset by the rest.
inline constexpr FarPtr advance(FarPtr p, uint16_t count) {
  return {static_cast<uint16_t>(p.offset + count % 16),
          static_cast<uint16_t>(p.segment + count / 16)};
}

void store_dword(FarPtr at, uint32_t value);  // low word first

// Copies the string at `name` with its terminator into `buffer`. False when
// no terminator comes within kNameBytes: DOS could not take such a name.
bool read_name(FarPtr name, char (&buffer)[kNameBytes]);

// Copies the near string `text` with its terminator to `dest`.
void write_string(FarPtr dest, const char* text);

}  // namespace doscalls::farmem
