// The presenter: the emulated 80 x 25 text screen drawn into the terminal.
#pragma once
#include <cstdint>

namespace host::terminal::screen {

// The smallest terminal the screen fits: all but row 25, which holds nothing
// but the bottom frame line of the main window.
inline constexpr int kLeastColumns = 80;
inline constexpr int kLeastRows = 24;

// Pre: the curses screen is set up. `utf8`: glyphs are drawn as Unicode,
// else as their ASCII stand-ins.
void start(bool utf8);

// Draws the cells (character, attribute; 80 x 25) and the cursor, and keeps
// them for redrawing after a resize.
void present(const uint8_t* cells, int cursor_column, int cursor_row, int cursor_shape);

// The terminal on `tty_fd` changed its size: take the new size and redraw.
void resized(int tty_fd);

}  // namespace host::terminal::screen
