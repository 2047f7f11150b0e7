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

void draw_cell(int row, int column, uint8_t code, uint8_t attribute) {
  colours::Style style = colours::style(attribute, has_colors() ? COLORS : 0);
  attr_t attributes = (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);
  short pair = pair_for(style);
  if (!unicode_glyphs) {
    mvwaddch(stdscr, row, column,
             static_cast<chtype>(static_cast<uint8_t>(cp437::ascii(code))) | attributes |
                 COLOR_PAIR(pair));
    return;
  }
  wchar_t glyph[2] = {static_cast<wchar_t>(cp437::unicode(code)), L'\0'};
  cchar_t cell;
  setcchar(&cell, glyph, attributes, pair, nullptr);
  mvwadd_wch(stdscr, row, column, &cell);  // the bottom-right cell reports ERR but is drawn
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
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const uint8_t* cell = last_cells + (row * kColumns + column) * 2;
      draw_cell(row, column, cell[0], cell[1]);
    }
  }
  bool on_screen = last_row < rows && last_column < kColumns;
  if (last_shape == platform::video::kCursorHidden || !on_screen) {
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
  shown_visibility = -1;
  if (has_colors()) start_color();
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
  clearok(curscr, TRUE);  // the terminal may have moved or wrapped what it showed
  draw();
}

}  // namespace host::terminal::screen
