// The 16 DOS text colours in curses terms. DOS numbers its colours by bits
// blue 1, green 2, red 4 (and 8 for bright); curses numbers them red 1,
// green 2, blue 4.
#pragma once
#include <cstdint>

namespace host::terminal::colours {

struct Style {
  short foreground;  // curses colour number
  short background;
  bool bold;     // the bright half of the foreground, where the terminal has 8 colours
  bool reverse;  // dark text on a coloured ground, where the terminal has none
};

// The curses colour of DOS colour 0..7.
short curses_colour(int dos_colour);

// How an attribute byte (background * 16 + foreground) is drawn on a
// terminal with `colours` colours (0 when it has none). Bit 7, blink, is
// not shown.
Style style(uint8_t attribute, int colours);

}  // namespace host::terminal::colours
