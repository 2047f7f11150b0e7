// The controlling terminal, owned by one object: full-screen drawing of the
// emulated text screen through ncursesw, and keys as DOS key codes.
#pragma once
#include <cstdint>
#include <string>

namespace host::terminal {

// Opens /dev/tty in the alternate screen. On failure returns false and says
// why in `reason` (no controlling terminal, unknown TERM, ...).
bool open(std::string* reason);
bool is_open();

// Draws the 80 x 25 cells (character, attribute) and places the cursor
// (0-based; hidden when `cursor_shape` is 0).
void present(const uint8_t* cells, int cursor_column, int cursor_row, int cursor_shape);

// Waits for one key: 0..255, or 256 + scan code for an extended key.
// Redraws on resize. Returns -1 when the terminal has gone away.
int read_key();

// True when a key is waiting; it is not taken.
bool key_waiting();

void beep();

// Leaves full-screen mode: normal mode, cursor visible, alternate screen
// left. Safe to call twice and from a signal handler's path.
void close();

}  // namespace host::terminal
