// The video and keyboard device under the text console: 80 x 25 cells of
// screen memory, the hardware cursor and the keyboard. The console's rules
// live once in console.cpp; each machine only provides this device.
#pragma once
#include <cstdint>

namespace platform::video {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kScreenBytes = kColumns * kRows * 2;  // character, attribute

enum CursorShape : uint8_t { kCursorHidden = 0, kCursorSolid = 1, kCursorNormal = 2 };

// The 4000 bytes of colour text memory (segment 0xB800), row by row.
uint8_t* screen_cells();

// Hardware cursor of display page 0, 0-based screen position.
void set_cursor(uint8_t column0, uint8_t row0);
uint8_t cursor_column();
uint8_t cursor_row();
void set_cursor_shape(CursorShape shape);

// The BIOS teletype: writes one character at the hardware cursor, handles
// CR, LF, BS and BEL, and scrolls the whole screen at the bottom.
void teletype(uint8_t ch);

void beep();

}  // namespace platform::video

namespace platform::keyboard {

// Waits for a key. Ordinary keys give their byte; an extended key gives 0 on
// this call and its scan code on the next one. The screen is presented first.
uint8_t read();

// True when a key is waiting (it is not taken).
bool ready();

}  // namespace platform::keyboard
