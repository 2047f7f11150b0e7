// The text console's rules on the headless screen: cursor, window, control
// characters, wrap and scroll, attributes, and the rectangle copies.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/support/headless.h"
#include "tests/support/headless_test.h"

namespace {

using namespace platform::console;
using tonark::testing::HeadlessTest;

class Console : public HeadlessTest {};

TEST_F(Console, WritesAtTheCursorInTheCurrentAttribute) {
  TEXTATTR(0x1F);
  GOTOXY(10, 3);
  CPUTS("Hi");
  EXPECT_EQ(row(3, 10, 11), "Hi");
  EXPECT_EQ(attr(10, 3), 0x1F);
  EXPECT_EQ(attr(12, 3), 0x07);
  EXPECT_EQ(WHEREX(), 12);
  EXPECT_EQ(WHEREY(), 3);
}

TEST_F(Console, ControlCharacters) {
  struct Case {
    const char* text;
    int left, top;  // the window, to the screen's right and bottom edges
    int x, y;       // where the last character lands, screen positions
    char last;
  };
  const Case cases[] = {
      {"AB\r\nC", 1, 1, 1, 2, 'C'},  // CR LF: next row, left column
      {"AB\nC", 1, 1, 3, 2, 'C'},    // LF alone: down in the same column
      {"AB\rC", 1, 1, 1, 1, 'C'},    // CR alone: back to the left column
      {"AB\bC", 1, 1, 2, 1, 'C'},    // BS: one column left
      {"\bA", 1, 1, 1, 1, 'A'},      // BS at the left edge: nothing
      // The left edge is the window's, not the screen's.
      {"\bA", 10, 5, 10, 5, 'A'},
      {"AB\b\b\bC", 10, 5, 10, 5, 'C'},
      {"AB\r\nC\b\bD", 10, 5, 10, 6, 'D'},
  };
  for (const auto& c : cases) {
    host::headless::reset();
    WINDOW(c.left, c.top, 80, 25);
    CPUTS(c.text);
    const std::string named = ::testing::PrintToString(std::string(c.text)) +
                              " in a window from column " + std::to_string(c.left);
    EXPECT_EQ(ch(c.x, c.y), c.last) << named;
    EXPECT_EQ(WHEREX() + c.left - 1, c.x + 1) << named;
  }
}

TEST_F(Console, GlyphsShowEveryByteAndMoveLikeCharacters) {
  // Given a window of five columns and two rows
  WINDOW(10, 5, 14, 6);
  TEXTATTR(0x4E);
  // When control bytes are written as glyphs
  CPUTGLYPHS(
      "\r\n\b\a\t\x1b\x7f"
      "AB");
  // Then each stands in its own cell, in the attribute, and none acts
  EXPECT_EQ(row(5, 10, 14), "\r\n\b\a\t");
  EXPECT_EQ(row(6, 10, 14),
            "\x1b\x7f"
            "AB ");
  for (int x = 10; x <= 13; ++x) EXPECT_EQ(attr(x, 6), 0x4E) << x;
  EXPECT_EQ(host::headless::beeps(), 0);
  EXPECT_EQ(WHEREX(), 5);
  EXPECT_EQ(WHEREY(), 2);
  // And past the window's end they wrap and scroll as PUTCH does
  CPUTGLYPHS("CD");
  EXPECT_EQ(row(5, 10, 14),
            "\x1b\x7f"
            "ABC");
  EXPECT_EQ(row(6, 10, 14), "D    ");
  EXPECT_EQ(row(5, 1, 9), std::string(9, ' '));
  EXPECT_EQ(WHEREX(), 2);
}

TEST_F(Console, BackspaceErasesNothing) {
  CPUTS("AB\b");
  EXPECT_EQ(row(1, 1, 2), "AB");
  EXPECT_EQ(WHEREX(), 2);
}

TEST_F(Console, BellBeepsWithoutWriting) {
  CPUTS("\a");
  EXPECT_EQ(host::headless::beeps(), 1);
  EXPECT_EQ(ch(1, 1), ' ');
  EXPECT_EQ(WHEREX(), 1);
}

TEST_F(Console, WrapsAtTheWindowsRightEdge) {
  WINDOW(10, 5, 12, 8);
  CPUTS("ABCD");
  EXPECT_EQ(row(5, 10, 12), "ABC");
  EXPECT_EQ(row(6, 10, 12), "D  ");
  EXPECT_EQ(WHEREX(), 2);
  EXPECT_EQ(WHEREY(), 2);
}

TEST_F(Console, ScrollsTheWindowOnlyBelowItsBottomRow) {
  GOTOXY(1, 6);
  CPUTS("outside");
  WINDOW(5, 5, 10, 6);
  TEXTATTR(0x4E);
  CPUTS("top   bottom");  // fills both rows, then one more wrap
  EXPECT_EQ(row(5, 5, 10), "bottom");
  EXPECT_EQ(row(6, 5, 10), "      ");
  EXPECT_EQ(attr(5, 6), 0x4E);      // the new line in the current attribute
  EXPECT_EQ(row(6, 1, 4), "outs");  // cells beside the window stay
  EXPECT_EQ(WHEREY(), 2);
}

TEST_F(Console, LineFeedAtTheBottomScrolls) {
  WINDOW(1, 1, 80, 2);
  CPUTS("one\r\ntwo\r\nthree");
  EXPECT_EQ(row(1, 1, 3), "two");
  EXPECT_EQ(row(2, 1, 5), "three");
}

TEST_F(Console, WithoutWscrollTheLastCellIsWrittenWithoutScrolling) {
  GOTOXY(1, 1);
  CPUTS("first row");
  GOTOXY(80, 25);
  _WSCROLL = 0;
  PUTCH('Z');
  _WSCROLL = 1;
  EXPECT_EQ(ch(80, 25), 'Z');
  EXPECT_EQ(row(1, 1, 9), "first row");
  EXPECT_EQ(WHEREX(), 1);
  EXPECT_EQ(WHEREY(), 25);
}

TEST_F(Console, BadWindowsAreIgnored) {
  WINDOW(10, 10, 20, 12);
  const std::array<std::array<int16_t, 4>, 7> bad = {{
      {0, 1, 80, 25},
      {1, 0, 80, 25},
      {1, 1, 81, 25},
      {1, 1, 80, 26},
      {21, 10, 20, 12},
      {10, 13, 20, 12},
      {-1, 1, 5, 5},
  }};
  for (const auto& w : bad) {
    WINDOW(w[0], w[1], w[2], w[3]);
    text_info ti;
    GETTEXTINFO(&ti);
    EXPECT_EQ(ti.winleft, 10);
    EXPECT_EQ(ti.wintop, 10);
    EXPECT_EQ(ti.winright, 20);
    EXPECT_EQ(ti.winbottom, 12);
  }
}

TEST_F(Console, CursorIsRelativeToTheWindowAndOutsidePositionsAreIgnored) {
  WINDOW(15, 6, 68, 20);
  EXPECT_EQ(WHEREX(), 1);
  EXPECT_EQ(WHEREY(), 1);
  GOTOXY(25, 3);
  PUTCH('X');
  EXPECT_EQ(ch(39, 8), 'X');
  const std::array<std::array<int16_t, 2>, 4> outside = {{{0, 1}, {55, 1}, {1, 16}, {1, 0}}};
  for (const auto& p : outside) {
    GOTOXY(p[0], p[1]);
    EXPECT_EQ(WHEREX(), 26);
    EXPECT_EQ(WHEREY(), 3);
  }
}

TEST_F(Console, ClrscrBlanksOnlyTheWindow) {
  GOTOXY(1, 1);
  CPUTS("keep");
  WINDOW(2, 2, 3, 3);
  TEXTATTR(0x3F);
  CLRSCR();
  EXPECT_EQ(attr(2, 2), 0x3F);
  EXPECT_EQ(attr(3, 3), 0x3F);
  EXPECT_EQ(attr(4, 3), 0x07);
  EXPECT_EQ(row(1, 1, 4), "keep");
}

TEST_F(Console, ColourBitArithmetic) {
  struct Case {
    int start;
    bool background;
    int color;
    int expected;
  };
  const Case cases[] = {
      {0x17, false, 15, 0x1F},  {0x17, true, 4, 0x47},     {0x9F, false, 0x80 | 2, 0x92},
      {0x1F, true, 0x0C, 0x4F}, {0xFF, false, 0x70, 0x70}, {0x8F, true, 7, 0xFF},
  };
  for (const auto& c : cases) {
    TEXTATTR(c.start);
    if (c.background) {
      TEXTBACKGROUND(c.color);
    } else {
      TEXTCOLOR(c.color);
    }
    text_info ti;
    GETTEXTINFO(&ti);
    EXPECT_EQ(ti.attribute, c.expected) << std::hex << c.start << " " << c.color;
  }
}

TEST_F(Console, GettextAndPuttextUseScreenPositions) {
  WINDOW(30, 10, 40, 12);  // the window does not matter
  TEXTATTR(0x70);
  GOTOXY(1, 1);
  CPUTS("abc");
  uint8_t cells[6];
  ASSERT_EQ(GETTEXT(30, 10, 32, 10, cells), 1);
  EXPECT_EQ(cells[0], 'a');
  EXPECT_EQ(cells[1], 0x70);
  EXPECT_EQ(cells[4], 'c');
  ASSERT_EQ(PUTTEXT(1, 1, 3, 1, cells), 1);
  EXPECT_EQ(row(1, 1, 3), "abc");
  EXPECT_EQ(attr(2, 1), 0x70);
}

TEST_F(Console, RectanglesOffTheScreenOrReversedAreRefused) {
  uint8_t cells[4000];
  uint8_t guard[4] = {1, 2, 3, 4};
  const std::array<std::array<int16_t, 4>, 6> bad = {{
      {0, 1, 1, 1},
      {1, 1, 81, 1},
      {1, 25, 1, 26},
      {5, 1, 4, 1},
      {1, 5, 1, 4},
      {1, 0, 1, 1},
  }};
  for (const auto& r : bad) {
    EXPECT_EQ(GETTEXT(r[0], r[1], r[2], r[3], guard), 0);
    EXPECT_EQ(PUTTEXT(r[0], r[1], r[2], r[3], guard), 0);
  }
  EXPECT_EQ(guard[0], 1);
  EXPECT_EQ(ch(1, 1), ' ');
  EXPECT_EQ(GETTEXT(1, 1, 80, 25, cells), 1);
}

TEST_F(Console, GettextinfoDescribesTheState) {
  WINDOW(13, 4, 69, 22);
  TEXTATTR(0x30);
  GOTOXY(5, 2);
  text_info ti;
  GETTEXTINFO(&ti);
  EXPECT_EQ(ti.winleft, 13);
  EXPECT_EQ(ti.wintop, 4);
  EXPECT_EQ(ti.winright, 69);
  EXPECT_EQ(ti.winbottom, 22);
  EXPECT_EQ(ti.attribute, 0x30);
  EXPECT_EQ(ti.normattr, 0x07);
  EXPECT_EQ(ti.screenwidth, 80);
  EXPECT_EQ(ti.screenheight, 25);
  EXPECT_EQ(ti.curx, 5);
  EXPECT_EQ(ti.cury, 2);
}

TEST_F(Console, CursorShape) {
  _SETCURSORTYPE(0);
  EXPECT_EQ(host::headless::cursor_shape(), 0);
  _SETCURSORTYPE(2);
  EXPECT_EQ(host::headless::cursor_shape(), 2);
}

TEST_F(Console, CprintfFormatsAndWrites) {
  EXPECT_EQ(CPRINTF("Current IRQ: %4X (hex)", 5), 23);
  EXPECT_EQ(row(1, 1, 23), "Current IRQ:    5 (hex)");
}

TEST_F(Console, GetchDeliversExtendedKeysAsZeroThenScanCode) {
  host::headless::push_keys({'a', host::headless::kUp});
  EXPECT_EQ(GETCH(), 'a');
  EXPECT_EQ(GETCH(), 0);
  EXPECT_EQ(GETCH(), 72);
}

}  // namespace
