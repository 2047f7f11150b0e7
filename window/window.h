// Framed, coloured, titled windows on the text console.
#pragma once
#include <cstdint>

#include "platform/console.h"

namespace window {

inline constexpr uint8_t kSingleLine = 0;
inline constexpr uint8_t kDoubleLine = 1;

// A window from (x1, y1) to (x2, y2), screen positions, frame included,
// cleared in background `bc` and foreground `fc`, framed, with `title` in
// its top frame row. Leaves the whole screen as the console window and
// bc * 16 + fc as the attribute.
void NEWWINDOW(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t bc, int16_t fc,
               const char* title, uint8_t bdchar);

// The frame alone, relative to the current console window.
void BOX(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t type);

// Writes `str` centred on the cursor column.
void CENTERSTRING(const char* str);

// Blanks a screen rectangle in the given colours; console state untouched.
void CLEARBOX(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t bc, uint8_t fc);

// Puts back the window, attribute and cursor of a saved record.
void PUTTEXTINFO(const platform::console::text_info* ti);

}  // namespace window
