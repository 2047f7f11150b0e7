#include "platform/host/terminal/screen.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/host/terminal/colours.h"
#include "platform/host/terminal/cp437.h"
#include "platform/video.h"

namespace host::terminal::screen {
namespace {

using platform::video::kColumns;
using platform::video::kRows;

bool unicode_glyphs = true;
uint8_t last_cells[platform::video::kScreenBytes];
int last_column = 0;
int last_row = 0;
int last_shape = platform::video::kCursorHidden;
int shown_visibility = -1;  // what curs_set last made of the cursor

// The cells as last drawn into the curses screen. Only cells that differ
// from them are drawn again: curses sends only what changed all the same,
// but drawing 2000 cells for every key costs more than the keys do.
uint8_t drawn_cells[platform::video::kScreenBytes];
bool drawn_valid = false;  // false: the curses screen holds something else
int drawn_lines = 0;       // the terminal's height when they were drawn

// One colour pair per (curses foreground, background), made when first used.
short pairs[16][8];
short next_pair = 1;

short pair_for(const colours::Style& style) {
  if (!has_colors()) return 0;
  short& pair = pairs[style.foreground][style.background];
  if (pair == 0 && next_pair < COLOR_PAIRS) {
    init_pair(next_pair, style.foreground, style.background);
    pair = next_pair++;
  }
  return pair;  // 0, the terminal's own colours, once the pairs are used up
}

// How an attribute byte is drawn, worked out once per attribute.
struct Look {
  attr_t attributes;
  short pair;
};
Look looks[256];
bool looked[256];

const Look& look_of(uint8_t attribute) {
  if (!looked[attribute]) {
    colours::Style style = colours::style(attribute, has_colors() ? COLORS : 0);
    looks[attribute] = {(style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL),
                        pair_for(style)};
    looked[attribute] = true;
  }
  return looks[attribute];
}

// Draws `count` cells of `row` from `column` on, as one run: curses takes a
// run of ready cells far more cheaply than one cell at a time.
void draw_run(int row, int column, const uint8_t* cells, int count) {
  if (!unicode_glyphs) {
    chtype run[kColumns];
    for (int i = 0; i < count; ++i) {
      const Look& look = look_of(cells[i * 2 + 1]);
      run[i] = static_cast<chtype>(static_cast<uint8_t>(cp437::ascii(cells[i * 2]))) |
               look.attributes | COLOR_PAIR(look.pair);
    }
    mvwaddchnstr(stdscr, row, column, run, count);
    return;
  }
  cchar_t run[kColumns];
  for (int i = 0; i < count; ++i) {
    const Look& look = look_of(cells[i * 2 + 1]);
    wchar_t glyph[2] = {static_cast<wchar_t>(cp437::unicode(cells[i * 2])), L'\0'};
    setcchar(&run[i], glyph, look.attributes, look.pair, nullptr);
  }
  mvwadd_wchnstr(stdscr, row, column, run, count);
}

// Draws the cells of `row` that differ from what was drawn there last, as
// one run from the first to the last of them.
void draw_row(int row) {
  int at = row * kColumns * 2;
  const uint8_t* cells = last_cells + at;
  uint8_t* drawn = drawn_cells + at;
  int first = 0;
  int last = kColumns - 1;
  if (drawn_valid) {
    while (first <= last && std::memcmp(cells + first * 2, drawn + first * 2, 2) == 0) ++first;
    while (last >= first && std::memcmp(cells + last * 2, drawn + last * 2, 2) == 0) --last;
  }
  if (first > last) return;
  int count = last - first + 1;
  draw_run(row, first, cells + first * 2, count);
  std::memcpy(drawn + first * 2, cells + first * 2, count * 2);
}

void show_cursor(int visibility) {
  if (visibility == shown_visibility) return;
  if (curs_set(visibility) == ERR && visibility == 2) curs_set(1);  // no block cursor: normal
  shown_visibility = visibility;
}

// "Please enlarge the terminal to at least 80 x 24 (now W x H)", wrapped
// between words (never inside a size) on a narrow terminal.
void draw_notice() {
  char least[16];
  char now[32];
  std::snprintf(least, sizeof least, "%d x %d", kLeastColumns, kLeastRows);
  std::snprintf(now, sizeof now, "(now %d x %d)", COLS, LINES);
  const char* words[] = {"Please", "enlarge", "the", "terminal", "to", "at", "least", least, now};
  werase(stdscr);
  drawn_valid = false;
  wattrset(stdscr, A_NORMAL);
  int row = 0;
  int column = 0;
  for (const char* word : words) {
    int length = static_cast<int>(std::strlen(word));
    if (column > 0 && column + 1 + length > COLS) {
      ++row;
      column = 0;
    } else if (column > 0) {
      ++column;
    }
    mvwaddstr(stdscr, row, column, word);
    column += length;
  }
  show_cursor(0);
}

void draw_cells() {
  int rows = std::min(LINES, kRows);
  if (LINES != drawn_lines) drawn_valid = false;  // rows come into view or go
  for (int row = 0; row < rows; ++row) draw_row(row);
  drawn_valid = true;
  drawn_lines = LINES;
  bool on_screen = last_row < rows && last_column < kColumns;
  bool hidden = last_shape == platform::video::kCursorHidden || !on_screen;
  // A hidden cursor may stay wherever the drawing left it: no move to send.
  leaveok(stdscr, hidden ? TRUE : FALSE);
  if (hidden) {
    show_cursor(0);
    return;
  }
  wmove(stdscr, last_row, last_column);
  show_cursor(last_shape == platform::video::kCursorSolid ? 2 : 1);
}

void draw() {
  if (COLS < kLeastColumns || LINES < kLeastRows) {
    draw_notice();
  } else {
    draw_cells();
  }
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace

void start(bool utf8) {
  unicode_glyphs = utf8;
  std::memset(pairs, 0, sizeof pairs);
  next_pair = 1;
  std::memset(looked, 0, sizeof looked);
  drawn_valid = false;
  shown_visibility = -1;
  if (has_colors()) {
    start_color();
    // Pair 0 is then the terminal's own colours, which every update of the
    // screen ends in: no explicit white on black to send each time.
    use_default_colors();
  }
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  std::memset(last_cells, 0, sizeof last_cells);
}

void present(const uint8_t* cells, int cursor_column, int cursor_row, int cursor_shape) {
  std::memcpy(last_cells, cells, sizeof last_cells);
  last_column = cursor_column;
  last_row = cursor_row;
  last_shape = cursor_shape;
  draw();
}

void resized(int tty_fd) {
  winsize size{};
  if (::ioctl(tty_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  werase(stdscr);
  drawn_valid = false;
  clearok(curscr, TRUE);  // the terminal may have moved or wrapped what it showed
  draw();
}

}  // namespace host::terminal::screen
