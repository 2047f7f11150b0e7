// Far memory for the DOS-side checks: bytes put and compared at
// segment:offset, runs through linear memory, and DOS blocks as scratch.
#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace calls_test {

using platform::machine::FarPtr;

inline FarPtr linear_pointer(uint32_t linear) {
  return {static_cast<uint16_t>(linear & 0x0F), static_cast<uint16_t>(linear >> 4)};
}
inline FarPtr offset_by(FarPtr p, uint16_t count) {
  return {static_cast<uint16_t>(p.offset + count), p.segment};
}

void put_bytes(FarPtr to, const char* bytes, uint16_t count);
FarPtr put_string(FarPtr to, const char* text);  // with its terminator
bool bytes_equal(FarPtr at, const char* bytes, uint16_t count);
bool string_equal(FarPtr at, const char* text);  // up to and with the terminator
void fill(FarPtr at, uint8_t value, uint16_t count);

// `count` bytes of the shared test pattern in linear memory from `at` on,
// put or compared.
void put_pattern(FarPtr at, uint32_t count);
bool pattern_equal(FarPtr at, uint32_t count);

// A DOS block of at least `bytes` (up to 65535) for scratch use; its
// segment, or 0. Freed with free_scratch.
uint16_t scratch(uint16_t bytes);
void free_scratch(uint16_t segment);

}  // namespace calls_test
