// Code page 437 in Unicode: one 256-entry table, control codes shown as
// their DOS glyphs, box drawing exact.
#pragma once
#include <cstdint>

namespace host::cp437 {

// The UTF-8 text of the glyph of `code`.
const char* utf8(uint8_t code);

// The Unicode code point of the glyph of `code`.
uint32_t unicode(uint8_t code);

// The code whose glyph is `point` (a typed character), or -1 when code page
// 437 has none. Space is 0x20, never the blank 0x00.
int from_unicode(uint32_t point);

// A plain ASCII stand-in for terminals without UTF-8: frames become + - |.
char ascii(uint8_t code);

}  // namespace host::cp437
