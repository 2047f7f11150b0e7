// The text console's rules, written once for every machine: a window in
// screen positions, a text attribute, and the cursor, which is the hardware
// cursor itself (so standard output and the console agree on it).
#include "platform/console.h"

#include <cstdarg>

#include "platform/format.h"
#include "platform/text.h"
#include "platform/video.h"

namespace platform::console {

// When writing wraps past the window's right edge, the cursor moves down this many rows. With 0 it
// stays on the same row at the left edge.
int16_t _WSCROLL = 1;

namespace {

constexpr uint8_t kStartAttribute = 0x07;  // light grey on black
constexpr uint8_t kColourTextMode = 3;     // 80 x 25 colour text

// The window is stored in 1-based screen positions. The cursor is never stored; every access reads
// or moves the hardware cursor. normattr keeps the start attribute and is only reported by
// GETTEXTINFO.
struct State {
  uint8_t left = 1;  // window, 1-based screen positions
  uint8_t top = 1;
  uint8_t right = video::kColumns;
  uint8_t bottom = video::kRows;
  uint8_t attribute = kStartAttribute;
  uint8_t normattr = kStartAttribute;
};
State state;

// On the 80-column screen, column 3 of row 2 gives index 82.
uint16_t cell(int column, int row) {  // index of a 1-based screen position
  return static_cast<uint16_t>((row - 1) * video::kColumns + (column - 1));
}

// The character goes in the low byte and the attribute in the high byte.
uint16_t cell_word(uint8_t ch, uint8_t attribute) {
  return static_cast<uint16_t>(ch | (attribute << 8));
}

int screen_x() { return video::cursor_column() + 1; }
int screen_y() { return video::cursor_row() + 1; }
void move_to(int column, int row) {
  video::set_cursor(static_cast<uint8_t>(column - 1), static_cast<uint8_t>(row - 1));
}

void blank_row(int row) {
  for (int column = state.left; column <= state.right; ++column) {
    video::write_cell(cell(column, row), cell_word(' ', state.attribute));
  }
}

// Rows are copied top to bottom, so each row is read before it is overwritten. Only the window's
// columns move, and the freed bottom row is blanked in the current attribute.
void scroll_window_up() {
  const auto width = static_cast<uint16_t>(state.right - state.left + 1);
  for (int row = state.top; row < state.bottom; ++row) {
    video::move_cells(cell(state.left, row), cell(state.left, row + 1), width);
  }
  blank_row(state.bottom);
}

// Down `rows` rows; below the bottom row the window scrolls instead.
void line_down(int rows) {
  // The window scrolls at most one row, however large `rows` is. From row 24 with bottom 25,
  // moving 2 rows gives 26, which scrolls once and stops on row 25.
  int y = screen_y() + rows;
  if (y > state.bottom) {
    scroll_window_up();
    y = state.bottom;
  }
  move_to(screen_x(), y);
}

// Stores `ch` at the cursor, whatever byte it is, and moves on.
void write_glyph(uint8_t ch) {
  video::write_cell(cell(screen_x(), screen_y()), cell_word(ch, state.attribute));
  // After the right edge the cursor wraps to the window's left column. It then goes down by
  // _WSCROLL; with 0 it stays on the row, so the bottom-right cell causes no scroll.
  if (screen_x() < state.right) {
    move_to(screen_x() + 1, screen_y());
    return;
  }
  move_to(state.left, screen_y());
  if (_WSCROLL != 0) line_down(_WSCROLL);
}

void write_char(uint8_t ch) {
  switch (ch) {
    // Only CR, LF, BS and BEL act as controls. Every other byte, control or not, is drawn as a
    // glyph.
    case '\r': move_to(state.left, screen_y()); return;
    case '\n': line_down(1); return;
    case '\b':
      // Backspace stops at the window's left edge and erases nothing.
      if (screen_x() > state.left) move_to(screen_x() - 1, screen_y());
      return;
    case '\a': video::beep(); return;
    default: write_glyph(ch); return;
  }
}

// A rectangle is rejected unless it lies within the screen with left ≤ right and top ≤ bottom.
// WINDOW, GETTEXT and PUTTEXT all rely on this check.
bool valid_rectangle(int left, int top, int right, int bottom) {
  return left >= 1 && left <= right && right <= video::kColumns && top >= 1 && top <= bottom &&
         bottom <= video::kRows;
}

}  // namespace

void CONSOLE_INIT() {
  state = State{};
  _WSCROLL = 1;
}

void WINDOW(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  // An invalid window is ignored and the old window stays. A valid one puts the cursor at its
  // top-left.
  if (!valid_rectangle(left, top, right, bottom)) return;
  state.left = static_cast<uint8_t>(left);
  state.top = static_cast<uint8_t>(top);
  state.right = static_cast<uint8_t>(right);
  state.bottom = static_cast<uint8_t>(bottom);
  move_to(left, top);
}

void CLRSCR() {
  for (int row = state.top; row <= state.bottom; ++row) blank_row(row);
  move_to(state.left, state.top);
}

void GOTOXY(int16_t x, int16_t y) {
  // x and y are relative to the window. A position outside it leaves the cursor where it was.
  if (x < 1 || y < 1 || x > state.right - state.left + 1 || y > state.bottom - state.top + 1)
    return;
  move_to(state.left + x - 1, state.top + y - 1);
}

// If the hardware cursor has been moved outside the window, this returns values below 1 or beyond
// the window width.
int16_t WHEREX() { return static_cast<int16_t>(screen_x() - state.left + 1); }
int16_t WHEREY() { return static_cast<int16_t>(screen_y() - state.top + 1); }

void TEXTCOLOR(int16_t color) {
  // The background bits 4 to 6 are kept, while the foreground and blink bits come from color. For
  // example, attribute 0x17 with color 0x0E gives 0x1E.
  state.attribute = static_cast<uint8_t>((state.attribute & 0x70) | (color & 0x8F));
}

void TEXTBACKGROUND(int16_t color) {
  // Only the low three bits of color become the background, and foreground and blink are kept. For
  // example, 0x07 with color 1 gives 0x17.
  state.attribute = static_cast<uint8_t>((state.attribute & 0x8F) | ((color & 7) << 4));
}

void TEXTATTR(int16_t attribute) { state.attribute = static_cast<uint8_t>(attribute); }

void PUTCH(int16_t ch) { write_char(static_cast<uint8_t>(ch)); }

void CPUTS(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) write_char(static_cast<uint8_t>(*p));
}

void CPUTGLYPHS(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) write_glyph(static_cast<uint8_t>(*p));
}

int16_t CPRINTF(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  // Text longer than the buffer is cut off, and the count returned is whatever vformat reports.
  int16_t n = text::vformat(buffer, sizeof buffer, format, args);
  va_end(args);
  CPUTS(buffer);
  return n;
}

int16_t GETCH() { return keyboard::read(); }

int16_t GETTEXT(int16_t left, int16_t top, int16_t right, int16_t bottom, void* buffer) {
  if (!valid_rectangle(left, top, right, bottom)) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  const auto width = static_cast<uint16_t>(right - left + 1);
  // Coordinates are screen positions, not window positions. Each row fills width × 2 bytes one
  // after another, so the buffer needs (right − left + 1) × (bottom − top + 1) × 2 bytes.
  for (int row = top; row <= bottom; ++row, out += width * 2) {
    video::read_cells(cell(left, row), out, width);
  }
  return 1;
}

int16_t PUTTEXT(int16_t left, int16_t top, int16_t right, int16_t bottom, const void* buffer) {
  if (!valid_rectangle(left, top, right, bottom)) return 0;
  const auto* in = static_cast<const uint8_t*>(buffer);
  const auto width = static_cast<uint16_t>(right - left + 1);
  // The buffer uses the same layout as GETTEXT, so a saved area can be put back unchanged.
  for (int row = top; row <= bottom; ++row, in += width * 2) {
    video::write_cells(cell(left, row), in, width);
  }
  return 1;
}

void GETTEXTINFO(text_info* info) {
  info->winleft = state.left;
  info->wintop = state.top;
  info->winright = state.right;
  info->winbottom = state.bottom;
  info->attribute = state.attribute;
  info->normattr = state.normattr;
  info->currmode = kColourTextMode;
  info->screenheight = video::kRows;
  info->screenwidth = video::kColumns;
  info->curx = static_cast<uint8_t>(WHEREX());
  info->cury = static_cast<uint8_t>(WHEREY());
}

void _SETCURSORTYPE(int16_t type) {
  // 0 hides the cursor and 1 makes it solid. Any other value restores the normal shape.
  switch (type) {
    case 0: video::set_cursor_shape(video::kCursorHidden); break;
    case 1: video::set_cursor_shape(video::kCursorSolid); break;
    default: video::set_cursor_shape(video::kCursorNormal); break;
  }
}

}  // namespace platform::console
