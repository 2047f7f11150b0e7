// The presenter over a pseudo-terminal: what curses holds for each cell
// after a present (glyph, colours, bold), the rows a 24-line terminal shows,
// the notice on a small one, and ASCII frames outside UTF-8.
#include <gtest/gtest.h>

// Defined before curses.h so the wide-character calls that shown() relies on (cchar_t, mvwin_wch,
// getcchar) are declared.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "platform/host/terminal/colours.h"
#include "platform/host/terminal/cp437.h"
#include "platform/host/terminal/screen.h"
#include "platform/video.h"

namespace {

namespace screen = host::terminal::screen;
using platform::video::kColumns;
using platform::video::kRows;

// Each test calls start() once, which opens a pseudo-terminal, runs curses on its slave side and
// starts the presenter; cells_ is the screen buffer handed to every present().
class TerminalScreen : public ::testing::Test {
 protected:
  static constexpr unsigned kWatchdogSeconds = 60;

  // Should curses ever block on the pseudo-terminal, the test ends with
  // SIGALRM instead of hanging the suite.
  void SetUp() override { ::alarm(kWatchdogSeconds); }

  // The order matters: curses is ended while its streams are still open. Closing out_ also closes
  // slave_, which fdopen took over, so slave_ is closed directly only when fdopen failed. The
  // master is closed last because the drain thread reads from it.
  void TearDown() override {
    if (curses_ != nullptr) {
      endwin();
      delscreen(curses_);
    }
    if (out_ != nullptr) std::fclose(out_);
    if (in_ != nullptr) std::fclose(in_);
    if (slave_ >= 0 && out_ == nullptr) ::close(slave_);
    if (drain_.joinable()) drain_.join();  // ends once no side of the terminal is open
    if (master_ >= 0) ::close(master_);
    ::alarm(0);
  }

  // A pseudo-terminal of `width` x `height` of type `type`, with the
  // presenter started on it.
  void start(const char* type, int width, int height, bool utf8) {
    // A master is usable only after grantpt and unlockpt; only then can its slave, named by
    // ptsname, be opened.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    // curses reads this size when newterm runs. LINES and COLUMNS are unset below because they
    // would override it.
    winsize size{};
    size.ws_col = static_cast<unsigned short>(width);
    size.ws_row = static_cast<unsigned short>(height);
    ASSERT_EQ(::ioctl(slave_, TIOCSWINSZ, &size), 0);
    // What curses writes must be read, or a full pseudo-terminal blocks it.
    drain_ = std::thread([fd = master_] {
      // Output is read and discarded; read returns 0 or fails once every slave descriptor is
      // closed, and that ends the thread.
      char buffer[4096];
      while (::read(fd, buffer, sizeof buffer) > 0) {
      }
    });
    // out_ owns slave_ from here on. in_ gets its own descriptor through dup, so each of the two
    // fclose calls closes a different descriptor.
    out_ = ::fdopen(slave_, "w");
    in_ = ::fdopen(::dup(slave_), "r");
    ASSERT_TRUE(out_ != nullptr && in_ != nullptr);
    // The locale must be set before newterm, which decides then whether curses handles UTF-8;
    // screen::start is given the same choice.
    ASSERT_NE(std::setlocale(LC_ALL, utf8 ? "C.UTF-8" : "C"), nullptr);
    ::unsetenv("LINES");
    ::unsetenv("COLUMNS");
    // set_term makes this screen current, so stdscr, COLS and COLORS in the helpers refer to it.
    curses_ = newterm(type, out_, in_);
    ASSERT_NE(curses_, nullptr);
    set_term(curses_);
    screen::start(utf8);
  }

  // cells_ holds two bytes per cell, the code and then the attribute, row by row. With kColumns of
  // 80, column 3 of row 24 starts at byte (24 * 80 + 3) * 2 = 3846.
  void fill(uint8_t code, uint8_t attribute) {
    for (int i = 0; i < kColumns * kRows; ++i) {
      cells_[i * 2] = code;
      cells_[i * 2 + 1] = attribute;
    }
  }
  void put(int column, int row, uint8_t code, uint8_t attribute) {
    cells_[(row * kColumns + column) * 2] = code;
    cells_[(row * kColumns + column) * 2 + 1] = attribute;
  }
  // By default the cursor is hidden at column 0, row 0.
  void present(int cursor_column = 0, int cursor_row = 0,
               int shape = platform::video::kCursorHidden) {
    screen::present(cells_.data(), cursor_column, cursor_row, shape);
  }

  struct Shown {
    wchar_t glyph;
    short foreground;
    short background;
    bool bold;
  };
  // What curses holds for the terminal cell at `column`, `row` (0-based).
  static Shown shown(int column, int row) {
    // Reads what curses stores for the cell in stdscr, not the bytes that reached the
    // pseudo-terminal.
    cchar_t cell;
    EXPECT_EQ(mvwin_wch(stdscr, row, column, &cell), OK);
    // The buffer is zeroed so the text is terminated; only its first wide character is returned.
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t attributes = 0;
    short pair = 0;
    getcchar(&cell, text, &attributes, &pair, nullptr);
    // These stay -1 unless pair_content resolves the pair into its two colours.
    short foreground = -1;
    short background = -1;
    pair_content(pair, &foreground, &background);
    return {text[0], foreground, background, (attributes & A_BOLD) != 0};
  }
  // The narrow mvwinch keeps only the low byte of each cell, so this suits rows of ASCII. Trailing
  // blanks are dropped, and an all-blank row gives find_last_not_of npos, and npos + 1 wraps to 0,
  // which yields "".
  static std::string row_text(int row) {
    std::string text;
    for (int column = 0; column < COLS; ++column) {
      text += static_cast<char>(mvwinch(stdscr, row, column) & A_CHARTEXT);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // Every terminal cell that curses holds shows the cell presented there,
  // on a terminal of 16 colours or more.
  void expect_shows_cells(int rows = kRows) {
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const uint8_t* cell = &cells_[(row * kColumns + column) * 2];
        // The expected colours come from the same style mapping the presenter uses, given the
        // terminal's colour count. Bold is not compared.
        host::terminal::colours::Style style = host::terminal::colours::style(cell[1], COLORS);
        Shown now = shown(column, row);
        // ASSERT leaves this helper at the first cell that differs, so a single bad cell does not
        // report every later cell as well.
        ASSERT_TRUE(now.glyph == static_cast<wchar_t>(host::cp437::unicode(cell[0])) &&
                    now.foreground == style.foreground && now.background == style.background)
            << "column " << column << ", row " << row;
      }
    }
  }

  SCREEN* curses_ = nullptr;
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  int master_ = -1;
  int slave_ = -1;
  std::thread drain_;
  std::array<uint8_t, platform::video::kScreenBytes> cells_{};
};

// Attributes 0 to 127 fill two rows of 64; the blink bit 0x80 stays clear. For example, attribute
// 0x1E goes to column 30 of row 0, and its foreground 14 expects rgb[6] + 8 = 11 on background
// rgb[1] = 4.
TEST_F(TerminalScreen, EachAttributeGetsItsColoursOn256Colours) {
  start("xterm-256color", 80, 25, true);
  ASSERT_GE(COLORS, 16);
  fill(' ', 0x07);
  for (int attribute = 0; attribute < 128; ++attribute) {
    put(attribute % 64, attribute / 64, 0xDB, static_cast<uint8_t>(attribute));
  }
  present();
  // DOS blue 1, green 2, red 4; curses red 1, green 2, blue 4.
  const short rgb[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int attribute = 0; attribute < 128; ++attribute) {
    Shown cell = shown(attribute % 64, attribute / 64);
    int foreground = attribute & 15;
    SCOPED_TRACE(::testing::Message() << "attribute " << attribute);
    EXPECT_EQ(cell.glyph, L'█');
    EXPECT_EQ(cell.foreground, rgb[foreground & 7] + (foreground & 8));
    EXPECT_EQ(cell.background, rgb[attribute >> 4]);
    EXPECT_FALSE(cell.bold);
  }
}

TEST_F(TerminalScreen, BrightColoursAreBoldOn8Colours) {
  start("xterm", 80, 25, true);
  // With 8 colours, a bright foreground can only be shown as bold.
  ASSERT_EQ(COLORS, 8);
  fill(' ', 0x1F);
  // 0x1F is foreground 15 on blue, so it is bold white. 0x17 is foreground 7, so it stays plain.
  put(0, 0, 0xC9, 0x1F);
  put(1, 0, 0xCD, 0x17);
  put(2, 0, 'x', 0x70);
  present();
  Shown corner = shown(0, 0);
  EXPECT_EQ(corner.glyph, L'╔');
  EXPECT_EQ(corner.foreground, COLOR_WHITE);
  EXPECT_EQ(corner.background, COLOR_BLUE);
  EXPECT_TRUE(corner.bold);
  Shown line = shown(1, 0);
  EXPECT_EQ(line.glyph, L'═');
  EXPECT_FALSE(line.bold);
  Shown menu = shown(2, 0);
  EXPECT_EQ(menu.foreground, COLOR_BLACK);
  EXPECT_EQ(menu.background, COLOR_WHITE);
}

TEST_F(TerminalScreen, TwentyFourRowsShowAllButTheLastRow) {
  start("xterm-256color", 80, 24, true);
  fill(' ', 0x1F);
  for (int row = 0; row < kRows; ++row) put(0, row, static_cast<uint8_t>('a' + row), 0x1F);
  // The cursor is placed on row 24, which this terminal does not have.
  present(5, 24, platform::video::kCursorNormal);
  EXPECT_EQ(row_text(0).substr(0, 1), "a");
  // 'a' + 23 is 'x', the last row that fits. Row 24 is dropped, and no notice appears, because 24
  // rows is enough.
  EXPECT_EQ(row_text(23).substr(0, 1), "x");
  EXPECT_EQ(row_text(0).find("enlarge"), std::string::npos);
}

TEST_F(TerminalScreen, SmallTerminalShowsTheNoticeUntilEnlarged) {
  start("xterm-256color", 79, 30, true);
  fill('Q', 0x1F);
  present();
  EXPECT_EQ(row_text(0), "Please enlarge the terminal to at least 80 x 24 (now 79 x 30)");
  // The notice clears the rest of the screen rather than leaving cells under it.
  EXPECT_EQ(row_text(1), "");

  // resizeterm takes lines first, then columns. At 40 columns the notice breaks after the
  // 39-character first line.
  resizeterm(10, 40);
  present();
  EXPECT_EQ(row_text(0), "Please enlarge the terminal to at least");
  EXPECT_EQ(row_text(1), "80 x 24 (now 40 x 10)");

  resizeterm(25, 80);
  present();
  EXPECT_EQ(row_text(0), std::string(80, 'Q'));
  // Row 24 is the 25th row, which only the full size shows.
  EXPECT_EQ(row_text(24), std::string(80, 'Q'));
}

// Presents after the first draw only what changed; each change must show,
// wherever it falls in its row and whatever of the cell it changes.
TEST_F(TerminalScreen, EveryChangeBetweenPresentsShows) {
  start("xterm-256color", 80, 25, true);
  fill(' ', 0x1F);
  present();
  struct Edit {
    const char* what;
    int column, row;
    uint8_t code, attribute;
  };
  // The edits apply in order on top of each other. Each one probes a different place or part of a
  // cell that a presenter drawing only changes could miss.
  const Edit edits[] = {
      {"a cell mid-row", 40, 12, 'A', 0x1F},
      {"the first cell of a row", 0, 5, 'B', 0x1F},
      {"the last cell of that row", 79, 5, 'C', 0x1F},
      {"the colours alone", 40, 12, 'A', 0x4E},
      {"the bottom-right cell", 79, 24, 0xDB, 0x70},
      {"a cell put back as it was", 40, 12, ' ', 0x1F},
      {"the near end of a row", 2, 7, 0xC9, 0x2F},
      {"its far end, with nothing between", 77, 7, 0xBB, 0x2F},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    put(edit.column, edit.row, edit.code, edit.attribute);
    present();
    expect_shows_cells();
  }
  // Every cell changes at once.
  fill(0xB0, 0x3E);
  present();
  expect_shows_cells();
}

// What the notice or a smaller terminal covered is drawn again in full.
TEST_F(TerminalScreen, TheWholeScreenComesBackAfterTheNoticeAndAfterRowsReturn) {
  // The bottom row gets a different cell, so its return can be checked apart from the fill.
  start("xterm-256color", 80, 25, true);
  fill('Q', 0x1F);
  put(3, 24, 'R', 0x4F);
  present();
  // The 40 x 10 size brings up the notice; the 24 x 80 size only loses the bottom row.
  for (auto [lines, columns] : {std::pair{10, 40}, std::pair{24, 80}}) {
    SCOPED_TRACE(::testing::Message() << columns << " x " << lines);
    resizeterm(lines, columns);
    present();
    resizeterm(25, 80);
    present();
    expect_shows_cells();
  }
}

TEST_F(TerminalScreen, OutsideUtf8FramesAreAscii) {
  start("xterm-256color", 80, 25, false);
  fill(' ', 0x70);
  // The tenth code, 0x00, must show as a blank: row_text trims trailing blanks, so any other
  // character would appear after the 'a'.
  const uint8_t frame[] = {0xC9, 0xCD, 0xCD, 0xBB, 0xBA, 0xDA, 0xC4, 0xB3, 0x84, 0x00};
  for (int i = 0; i < 10; ++i) put(i, 3, frame[i], 0x70);
  present();
  EXPECT_EQ(row_text(3), "+--+|+-|a");
  // 0x70 has background 7, which rgb maps to curses white.
  EXPECT_EQ(shown(0, 3).background, COLOR_WHITE);
}

}  // namespace
