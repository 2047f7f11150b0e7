/*
 * Maps DOS attribute bytes to curses styles: the red and blue bits swap, and brightness becomes
 * colours 8..15, or bold on terminals with fewer than 16 colours.
 */
#include "platform/host/terminal/colours.h"

namespace host::terminal::colours {

short curses_colour(int dos_colour) {
  int blue = dos_colour & 1;
  int green = dos_colour & 2;
  // For example, DOS 1 (blue) gives curses 4, and DOS 6 (green and red) gives 3.
  int red = (dos_colour >> 2) & 1;
  return static_cast<short>(red | green | (blue << 2));
}

Style style(uint8_t attribute, int colours) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  bool bright = (foreground & 8) != 0;
  Style result{curses_colour(foreground & 7), curses_colour(background), false, false};
  if (colours >= 16) {
    if (bright) result.foreground = static_cast<short>(result.foreground + 8);
  } else {
    result.bold = bright;
  }
  if (colours < 8) result.reverse = background != 0 && (foreground & 7) == 0;
  return result;
}

}  // namespace host::terminal::colours
