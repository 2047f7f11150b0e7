/*
 * Draws framed, coloured, titled text windows through the platform::console calls. NEWWINDOW
 * clears the rectangle by narrowing the console window, restores the whole 80 by 25 screen as the
 * window, then draws the frame with BOX and centres the title in the top frame row. BOX turns
 * _WSCROLL off while it writes and back on afterwards. CLEARBOX uses GETTEXTINFO and PUTTEXTINFO
 * to put back the window, attribute and cursor after its clear.
 */
#include "window/window.h"

#include <utility>

#include "platform/text.h"

namespace window {

using namespace platform::console;

namespace {

// BOX uses tl, hc, tr as the left end, fill and right end of the top row, bl, hc, br for the
// bottom row, and vc for both side columns.
struct FrameChars {
  uint8_t tl, hc, tr, vc, bl, br;
};

// Code page 437 frame pieces of the two frame kinds.
constexpr FrameChars kFrames[2] = {
    {218, 196, 191, 179, 192, 217},  // single line
    {201, 205, 187, 186, 200, 188},  // double line
};

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr int kTitleMargin = 6;  // the corners and a little line on each side

// PUTCH advances the cursor, so one GOTOXY is enough; when x2 is x1 + 1 no fill is written.
void horizontal_line(int16_t x1, int16_t x2, int16_t y, uint8_t left, uint8_t line, uint8_t right) {
  GOTOXY(x1, y);
  PUTCH(left);
  for (int16_t x = x1 + 1; x <= x2 - 1; ++x) PUTCH(line);
  PUTCH(right);
}

// Example: width 20 and "Setup" give keep 5 and start x1 + 10 - 2 - 1 = x1 + 7. A 30-byte title is
// cut to 14 bytes and starts at x1 + 2, clear of both corners.
void draw_title(int16_t x1, int16_t y1, int16_t width, const char* title) {
  char ctitle[kScreenColumns];
  const int16_t room = width - kTitleMargin;
  const uint16_t keep = platform::text::length(title) < room ? platform::text::length(title) : room;
  platform::text::copy_bytes(ctitle, title, keep);
  ctitle[keep] = '\0';
  GOTOXY(x1 + width / 2 - keep / 2 - 1, y1);
  PUTCH(' ');
  CPUTS(ctitle);
  PUTCH(' ');
}

}  // namespace

void NEWWINDOW(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t bc, int16_t fc,
               const char* title, uint8_t bdchar) {
  // A zero-width or zero-height rectangle leaves the screen and colours untouched.
  if (x1 == x2 || y1 == y2) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const int16_t width = x2 - x1 + 1;
  TEXTBACKGROUND(bc);
  TEXTCOLOR(fc);
  WINDOW(x1, y1, x2, y2);
  CLRSCR();
  // The window is reset before BOX, so BOX's window-relative coordinates are screen positions.
  WINDOW(1, 1, kScreenColumns, kScreenRows);
  BOX(x1, y1, x2, y2, bdchar);
  if (title[0] == '\0' || width <= kTitleMargin) return;
  draw_title(x1, y1, width, title);
}

void BOX(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t type) {
  _WSCROLL = 0;  // the bottom-right corner may be the screen's last cell
  if (x1 != x2 && y1 != y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // Any type other than kDoubleLine draws the single line.
    const FrameChars& f = kFrames[type == kDoubleLine ? 1 : 0];
    horizontal_line(x1, x2, y1, f.tl, f.hc, f.tr);
    for (int16_t y = y1 + 1; y <= y2 - 1; ++y) {
      GOTOXY(x1, y);
      PUTCH(f.vc);
      GOTOXY(x2, y);
      PUTCH(f.vc);
    }
    horizontal_line(x1, x2, y2, f.bl, f.hc, f.br);
  }
  _WSCROLL = 1;
}

void CENTERSTRING(const char* str) {
  const int16_t x = WHEREX();
  const int16_t y = WHEREY();
  // Example: cursor column 40 and "Hello" (length 5) start the text at 39.
  GOTOXY(x + 1 - platform::text::length(str) / 2, y);
  CPUTS(str);
}

void CLEARBOX(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t bc, uint8_t fc) {
  text_info saved;
  GETTEXTINFO(&saved);
  WINDOW(x1, y1, x2, y2);
  TEXTCOLOR(fc);
  TEXTBACKGROUND(bc);
  CLRSCR();
  PUTTEXTINFO(&saved);
}

void PUTTEXTINFO(const text_info* ti) {
  // The window is restored before the cursor, so GOTOXY places the cursor within the restored
  // window.
  WINDOW(ti->winleft, ti->wintop, ti->winright, ti->winbottom);
  TEXTATTR(ti->attribute);
  GOTOXY(ti->curx, ti->cury);
}

}  // namespace window
