// Code page 437 in Unicode: one 256-entry table, control codes shown as
// their DOS glyphs, box drawing exact.
#pragma once
#include <cstdint>

namespace host::cp437 {

// The UTF-8 text of the glyph of `code`.
const char* utf8(uint8_t code);

// A plain ASCII stand-in for terminals without UTF-8: frames become + - |.
char ascii(uint8_t code);

}  // namespace host::cp437
