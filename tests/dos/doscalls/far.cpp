/*
 * Writes and compares test bytes in far memory, one PEEKB or POKEB at a time. Runs given at
 * segment:offset step with offset_by, which wraps within the segment. The pattern pair steps
 * through linear addresses instead, normalised to offsets 0..15, so its runs may pass 64K.
 */
#include "tests/dos/doscalls/far.h"

#include "platform/doscalls_services.h"
#include "tests/unit/doscalls_cases.h"

namespace calls_test {

using platform::machine::PEEKB;
using platform::machine::POKEB;

void put_bytes(FarPtr to, const char* bytes, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) POKEB(offset_by(to, i), static_cast<uint8_t>(bytes[i]));
}

// The do-while writes the terminator too. `to` comes back so a call can be passed straight on, as
// a name is.
FarPtr put_string(FarPtr to, const char* text) {
  uint16_t i = 0;
  do {
    POKEB(offset_by(to, i), static_cast<uint8_t>(text[i]));
  } while (text[i++] != '\0');
  return to;
}

bool bytes_equal(FarPtr at, const char* bytes, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    if (PEEKB(offset_by(at, i)) != static_cast<uint8_t>(bytes[i])) return false;
  }
  return true;
}

// The terminator is compared as well, so "ABC" in memory fails against "AB" at its third byte.
bool string_equal(FarPtr at, const char* text) {
  uint16_t i = 0;
  for (;; ++i) {
    if (PEEKB(offset_by(at, i)) != static_cast<uint8_t>(text[i])) return false;
    if (text[i] == '\0') return true;
  }
}

void fill(FarPtr at, uint8_t value, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) POKEB(offset_by(at, i), value);
}

void put_pattern(FarPtr at, uint32_t count) {
  const uint32_t start = platform::machine::linear(at);
  for (uint32_t i = 0; i < count; ++i) {
    POKEB(linear_pointer(start + i), tonark::doscalls_cases::pattern_byte(i));
  }
}

bool pattern_equal(FarPtr at, uint32_t count) {
  const uint32_t start = platform::machine::linear(at);
  for (uint32_t i = 0; i < count; ++i) {
    if (PEEKB(linear_pointer(start + i)) != tonark::doscalls_cases::pattern_byte(i)) return false;
  }
  return true;
}

// One paragraph more than bytes / 16: 0x800 bytes ask for 129 paragraphs.
uint16_t scratch(uint16_t bytes) {
  return platform::doscalls_services::ALLOCATE_MEMORY(static_cast<uint16_t>(bytes / 16 + 1));
}

void free_scratch(uint16_t segment) { platform::doscalls_services::FREE_MEMORY(segment); }

}  // namespace calls_test
