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

// Screen memory (segment 0xB800): 80 x 25 cells row by row, a cell being
// the character byte followed by the attribute byte. It is far memory on
// DOS, so the console reaches it only through these calls, by cell index
// (row * kColumns + column, 0-based).
//
// A cell as a word: character in the low byte, attribute in the high byte.
uint16_t read_cell(uint16_t index);
void write_cell(uint16_t index, uint16_t cell);
// `count` cells from the screen into `out` (two bytes a cell), and back.
void read_cells(uint16_t index, uint8_t* out, uint16_t count);
void write_cells(uint16_t index, const uint8_t* in, uint16_t count);
// `count` cells within the screen; the ranges may overlap.
void move_cells(uint16_t to, uint16_t from, uint16_t count);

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
