// Screen memory, the hardware cursor, the teletype and the console on DOS,
// held against the cells at B800 and the BIOS's cursor.
#include "platform/console.h"
#include "platform/video.h"
#include "tests/dos/dostest/cases.h"
#include "tests/dos/dostest/raw.h"
#include "tests/dos/dostest/report.h"

namespace dostest {
namespace {

namespace video = platform::video;

void cells_reach_screen_memory() {
  // The first and last cells of row 0, the first of row 1, a middle cell, and the last cell of an
  // 80 × 25 screen.
  const uint16_t cells[] = {0, 79, 80, 1000, 1999};
  for (uint16_t cell : cells) {
    // Attribute 1Eh with a letter taken from the cell number. For example, cell 80 gives 0x1E50
    // ('P') and cell 1999 gives 0x1E4F ('O').
    const uint16_t word = static_cast<uint16_t>(0x1E00 | (cell & 0x7F) | 0x40);
    video::write_cell(cell, word);
    check(raw::screen_word(cell) == word, "write_cell lands at B800",
          Line().text("cell ").number(cell).text(" holds ").hex(raw::screen_word(cell)));
    // The complement goes straight into B800, so read_cell must return what screen memory holds
    // and not what write_cell last stored.
    raw::set_screen_word(cell, static_cast<uint16_t>(~word));
    check(video::read_cell(cell) == static_cast<uint16_t>(~word), "read_cell reads B800",
          Line().text("cell ").number(cell).text(" read ").hex(video::read_cell(cell)));
  }
}

void cell_blocks_copy_and_move() {
  // Row 2 (cells 160 to 179) holds 'a' to 't' in attribute 07h.
  for (uint16_t i = 0; i < 20; ++i)
    raw::set_screen_word(160 + i, static_cast<uint16_t>(0x0700 | ('a' + i)));
  uint8_t block[20];
  // Ten cells come out as 20 bytes, each character followed by its attribute.
  video::read_cells(160, block, 10);
  bool same = true;
  for (uint16_t i = 0; i < 10; ++i) same = same && block[i * 2] == 'a' + i && block[i * 2 + 1] == 7;
  check(same, "read_cells copies cells out");
  video::write_cells(400, block, 10);
  same = true;
  for (uint16_t i = 0; i < 10; ++i)
    same = same && raw::screen_word(400 + i) == (0x0700 | ('a' + i));
  check(same, "write_cells copies cells in");

  struct Move {
    const char* name;
    uint16_t to;
    uint16_t from;
  };
  // Source and target overlap by five cells in each direction. Afterwards the target must hold the
  // source's original letters, e.g. moving 160 to 165 puts 'a' at cell 165. A copy in the wrong
  // direction would overwrite source cells before reading them.
  const Move moves[] = {{"move_cells forward over itself", 165, 160},
                        {"move_cells backward over itself", 160, 165}};
  for (const Move& move : moves) {
    for (uint16_t i = 0; i < 20; ++i)
      raw::set_screen_word(160 + i, static_cast<uint16_t>(0x0700 | ('a' + i)));
    video::move_cells(move.to, move.from, 10);
    same = true;
    for (uint16_t i = 0; i < 10; ++i)
      same = same && raw::screen_word(move.to + i) == (0x0700 | ('a' + (move.from - 160) + i));
    check(same, move.name);
  }
}

void cursor_is_the_bios_cursor() {
  struct Place {
    uint8_t column;
    uint8_t row;
  };
  // Top left, bottom right of 80 × 25, and a point inside.
  const Place places[] = {{0, 0}, {79, 24}, {10, 5}};
  for (const Place& place : places) {
    video::set_cursor(place.column, place.row);
    const raw::Cursor bios = raw::cursor();
    check(bios.column == place.column && bios.row == place.row, "set_cursor moves the BIOS cursor",
          Line().text("BIOS has column ").number(bios.column).text(" row ").number(bios.row));
    check(video::cursor_column() == place.column && video::cursor_row() == place.row,
          "cursor_column and cursor_row read it back");
  }
  video::set_cursor_shape(video::kCursorHidden);
  check(raw::cursor_hidden(raw::cursor()), "the hidden cursor is hidden for the BIOS",
        Line().text("shape ").hex(
            static_cast<uint16_t>(raw::cursor().start << 8 | raw::cursor().end)));
  video::set_cursor_shape(video::kCursorNormal);
  const raw::Cursor shown = raw::cursor();
  // A shown cursor must not only lack the hide bit but also have a start line at or above its end
  // line.
  check(!raw::cursor_hidden(shown) && shown.start <= shown.end, "the normal cursor is shown",
        Line().text("shape ").hex(static_cast<uint16_t>(shown.start << 8 | shown.end)));
}

void teletype_writes_at_the_cursor() {
  // Column 0 of row 3 is cell 3 × 80 = 240.
  video::set_cursor(0, 3);
  video::teletype('X');
  check((raw::screen_word(240) & 0xFF) == 'X', "teletype writes at the cursor");
  check(raw::cursor().column == 1 && raw::cursor().row == 3, "teletype moves the cursor on");
  video::teletype('\r');
  video::teletype('\n');
  check(raw::cursor().column == 0 && raw::cursor().row == 4, "teletype CR LF starts the next row");
}

void console_writes_in_its_window() {
  using namespace platform::console;
  CONSOLE_INIT();
  // One-based columns 10 to 20 and rows 5 to 8, so the window's first cell is zero-based row 4,
  // column 9, cell 329.
  WINDOW(10, 5, 20, 8);
  TEXTATTR(0x1E);
  CLRSCR();
  CPUTS("Hi");
  const uint16_t first = static_cast<uint16_t>(4 * 80 + 9);
  // 0x48 is 'H' and 0x69 is 'i', both in the window's attribute 1Eh.
  check(raw::screen_word(first) == 0x1E48 && raw::screen_word(first + 1) == 0x1E69,
        "CPUTS writes cells in the window's attribute",
        Line()
            .text("cells ")
            .hex(raw::screen_word(first))
            .text(" ")
            .hex(raw::screen_word(first + 1)));
  // Window-relative and one-based: after two characters the console stands at column 3 of row 1.
  check(WHEREX() == 3 && WHEREY() == 1, "WHEREX and WHEREY follow the text");
  // Screen position in zero-based BIOS terms: left edge 9 plus two characters gives column 11; row
  // 4.
  check(
      raw::cursor().column == 11 && raw::cursor().row == 4, "the BIOS cursor follows the console",
      Line().text("column ").number(raw::cursor().column).text(" row ").number(raw::cursor().row));
  // Cell first − 1 is just left of the window and first + 11 just right of its 11 columns. Neither
  // may have been blanked in 1Eh.
  check(raw::screen_word(first - 1) != 0x1E20 && raw::screen_word(first + 11) != 0x1E20,
        "CLRSCR stays inside the window");
  // GETTEXT of 4 columns by 2 rows needs 4 × 2 × 2 = 16 bytes.
  uint8_t rectangle[4 * 2 * 2];
  check(GETTEXT(10, 5, 13, 6, rectangle) == 1 && rectangle[0] == 'H' && rectangle[1] == 0x1E,
        "GETTEXT reads screen cells");
  rectangle[0] = 'Q';
  // Screen column 20, row 10 is zero-based cell 9 × 80 + 19. 'Q' is 0x51, keeping the attribute
  // read back.
  check(PUTTEXT(20, 10, 23, 11, rectangle) == 1 && raw::screen_word(9 * 80 + 19) == 0x1E51,
        "PUTTEXT writes screen cells");
  // Tracing from row 1 after "Hi": the last two LFs fall on the bottom row and scroll. The top row
  // then starts with 'l', and the bottom row (screen row 8) is blank in 1Eh.
  for (int line = 0; line < 5; ++line) CPUTS("line\r\n");  // scrolls the window
  check(raw::screen_word(first - 1) != 0x1E20 && (raw::screen_word(first) & 0xFF) == 'l' &&
            raw::screen_word(7 * 80 + 9) == 0x1E20,
        "the window scrolls inside itself",
        Line()
            .text("top ")
            .hex(raw::screen_word(first))
            .text(" bottom ")
            .hex(raw::screen_word(7 * 80 + 9)));
  // Restores the whole screen in attribute 07h and clears it, leaving nothing of this group
  // behind.
  WINDOW(1, 1, 80, 25);
  TEXTATTR(0x07);
  CLRSCR();
}

}  // namespace

void screen_cases() {
  cells_reach_screen_memory();
  cell_blocks_copy_and_move();
  cursor_is_the_bios_cursor();
  teletype_writes_at_the_cursor();
  console_writes_in_its_window();
}

}  // namespace dostest
