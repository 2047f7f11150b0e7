// The window toolkit's geometry: frames, titles, centring and clearing.
#include "window/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/host/screen_memory.h"
#include "tests/support/headless_test.h"

namespace {

using namespace platform::console;
using namespace window;
using tonark::testing::HeadlessTest;

// Tests start from the base fixture's headless screen; snapshot copies every character and
// attribute byte so whole screens can be compared, and info reads the window, attribute and cursor
// through GETTEXTINFO.
class Window : public HeadlessTest {
 protected:
  static std::vector<uint8_t> snapshot() {
    const uint8_t* cells = platform::video::screen_cells();
    return {cells, cells + platform::video::kScreenBytes};
  }
  static text_info info() {
    text_info ti;
    GETTEXTINFO(&ti);
    return ti;
  }
};

// The two colour numbers make one attribute, background in the high nibble: 7 and 0 give 0x70 on
// frame and inside, while the cell left of the frame keeps 0x07. Afterwards the window is the
// whole screen again, but the attribute stays current.
TEST_F(Window, NewwindowClearsFramesAndLeavesTheWholeScreenAsWindow) {
  NEWWINDOW(16, 4, 63, 12, 7, 0, "Sound Capabilities", kDoubleLine);
  EXPECT_EQ(static_cast<uint8_t>(ch(16, 4)), 201);
  EXPECT_EQ(static_cast<uint8_t>(ch(63, 4)), 187);
  EXPECT_EQ(static_cast<uint8_t>(ch(16, 12)), 200);
  EXPECT_EQ(static_cast<uint8_t>(ch(63, 12)), 188);
  EXPECT_EQ(static_cast<uint8_t>(ch(16, 8)), 186);
  EXPECT_EQ(static_cast<uint8_t>(ch(63, 8)), 186);
  EXPECT_EQ(static_cast<uint8_t>(ch(17, 12)), 205);
  EXPECT_EQ(ch(40, 8), ' ');
  EXPECT_EQ(attr(40, 8), 0x70);
  EXPECT_EQ(attr(16, 4), 0x70);
  EXPECT_EQ(attr(15, 4), 0x07);
  const text_info ti = info();
  EXPECT_EQ(ti.winleft, 1);
  EXPECT_EQ(ti.wintop, 1);
  EXPECT_EQ(ti.winright, 80);
  EXPECT_EQ(ti.winbottom, 25);
  EXPECT_EQ(ti.attribute, 0x70);
}

// Colours 3 and 0 give 0x30, which the title cells carry just like the frame.
TEST_F(Window, TitleIsCentredOnTheTopFrameRow) {
  // Width 57: the blank at x1 + 16, the title from x1 + 17 to x1 + 38, a blank at x1 + 39.
  NEWWINDOW(13, 4, 69, 22, 3, 0, "Configure Sound Driver", kDoubleLine);
  EXPECT_EQ(static_cast<uint8_t>(ch(13 + 15, 4)), 205);
  EXPECT_EQ(row(4, 13 + 16, 13 + 39), " Configure Sound Driver ");
  EXPECT_EQ(static_cast<uint8_t>(ch(13 + 40, 4)), 205);
  EXPECT_EQ(attr(13 + 20, 4), 0x30);
}

TEST_F(Window, TitleLengthRules) {
  struct Case {
    int16_t x2;
    const char* title;
    int from;           // first column of the blank before the title
    const char* shown;  // blank, title as shown, blank; null: no title at all
  };
  // The left column is always 11, so the width is x2 − 10: x2 = 20 gives width 10 and at most 4
  // title characters.
  const Case cases[] = {
      {16, "Title", 0, nullptr},     // width 6: no title
      {17, "Title", 13, " T "},      // width 7: one character
      {20, "Title", 13, " Titl "},   // cut to width - 6
      {21, "Title", 13, " Title "},  // exactly width - 6: whole
      {30, "", 0, nullptr},          // empty title: no blanks either
  };
  for (const auto& c : cases) {
    host::headless::reset();
    NEWWINDOW(11, 2, c.x2, 6, 1, 15, c.title, kSingleLine);
    if (c.shown == nullptr) {
      // Without a title the whole top row, corners included, holds frame pieces and not one blank.
      EXPECT_EQ(row(2, 11, c.x2).find(' '), std::string::npos) << c.x2;
      continue;
    }
    // to is the last column of the shown text: " Titl " is 6 bytes from column 13, so to is 18.
    const int to = c.from + static_cast<int>(std::strlen(c.shown)) - 1;
    EXPECT_EQ(row(2, c.from, to), c.shown) << c.x2;
    EXPECT_EQ(static_cast<uint8_t>(ch(c.from - 1, 2)), 196) << c.x2;
    // The cell after the text would be the corner only if the text ended one column short of x2;
    // in these cases it is a horizontal piece.
    EXPECT_EQ(static_cast<uint8_t>(ch(to + 1, 2)), to + 1 == c.x2 ? 191 : 196) << c.x2;
  }
}

TEST_F(Window, ReversedCornersDrawTheSameWindow) {
  NEWWINDOW(10, 3, 30, 9, 2, 15, "Attention!", kDoubleLine);
  const auto ordered = snapshot();
  // Each entry names the same two opposite corners in another order, and each must give the
  // ordered call's screen byte for byte.
  const int16_t corners[][4] = {{30, 3, 10, 9}, {10, 9, 30, 3}, {30, 9, 10, 3}};
  for (const auto& c : corners) {
    host::headless::reset();
    NEWWINDOW(c[0], c[1], c[2], c[3], 2, 15, "Attention!", kDoubleLine);
    EXPECT_EQ(snapshot(), ordered) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
  }
}

// A rectangle one column wide or one row high draws nothing and leaves both the attribute set here
// and _WSCROLL alone.
TEST_F(Window, DegenerateRectanglesChangeNothing) {
  TEXTATTR(0x1E);
  GOTOXY(7, 7);
  const auto before = snapshot();
  NEWWINDOW(5, 5, 5, 10, 4, 15, "X", kSingleLine);
  NEWWINDOW(5, 5, 10, 5, 4, 15, "X", kSingleLine);
  BOX(3, 3, 3, 9, kSingleLine);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(info().attribute, 0x1E);
  EXPECT_EQ(_WSCROLL, 1);
}

// With two columns the top and bottom rows are just the two corners; with two rows there are no
// side pieces at all.
TEST_F(Window, NarrowAndFlatWindows) {
  NEWWINDOW(5, 5, 6, 8, 1, 15, "", kSingleLine);  // two columns: corners only on top and bottom
  EXPECT_EQ(static_cast<uint8_t>(ch(5, 5)), 218);
  EXPECT_EQ(static_cast<uint8_t>(ch(6, 5)), 191);
  EXPECT_EQ(static_cast<uint8_t>(ch(5, 6)), 179);
  EXPECT_EQ(static_cast<uint8_t>(ch(6, 8)), 217);
  NEWWINDOW(20, 5, 25, 6, 1, 15, "", kSingleLine);  // two rows: no vertical pieces
  EXPECT_EQ(static_cast<uint8_t>(ch(20, 5)), 218);
  EXPECT_EQ(static_cast<uint8_t>(ch(21, 5)), 196);
  EXPECT_EQ(static_cast<uint8_t>(ch(20, 6)), 192);
  EXPECT_EQ(static_cast<uint8_t>(ch(25, 6)), 217);
}

// The frame's last cell is the screen's bottom-right one; the second frame over the text comes out
// whole, title still on row 1, and _WSCROLL is 1 afterwards.
TEST_F(Window, FullScreenFrameDoesNotScroll) {
  NEWWINDOW(1, 1, 80, 25, 1, 15, "Banner", kSingleLine);
  GOTOXY(40, 2);
  CENTERSTRING("row two");
  NEWWINDOW(1, 1, 80, 25, 1, 15, "Banner", kSingleLine);  // again, over text
  EXPECT_EQ(static_cast<uint8_t>(ch(1, 1)), 218);
  EXPECT_EQ(static_cast<uint8_t>(ch(80, 1)), 191);
  EXPECT_EQ(static_cast<uint8_t>(ch(1, 25)), 192);
  EXPECT_EQ(static_cast<uint8_t>(ch(80, 25)), 217);
  EXPECT_EQ(static_cast<uint8_t>(ch(80, 24)), 179);
  EXPECT_NE(row(1).find(" Banner "), std::string::npos);
  EXPECT_EQ(_WSCROLL, 1);
}

// Both cases fit start = cursor column − length / 2 + 1 with integer division: 40 − 13 + 1 = 28
// for 26 characters, 40 − 1 + 1 = 40 for 3.
TEST_F(Window, CenterstringCentresOnTheCursorColumn) {
  GOTOXY(40, 24);
  CENTERSTRING("Press ESC to cancel setup.");
  EXPECT_EQ(row(24, 28, 53), "Press ESC to cancel setup.");
  EXPECT_EQ(ch(27, 24), ' ');
  GOTOXY(40, 5);
  CENTERSTRING("odd");  // odd length: centred on column 41
  EXPECT_EQ(row(5, 40, 42), "odd");
}

// GOTOXY is window-relative, so column 3 of a window starting at 10 is screen column 12; centring
// 18 characters there would begin left of the window, so the text runs from 12 to 29.
TEST_F(Window, CenterstringLeftOfTheWindowWritesWhereTheCursorIs) {
  WINDOW(10, 10, 30, 12);
  GOTOXY(3, 1);
  CENTERSTRING("a rather long text");
  EXPECT_EQ(row(10, 12, 29), "a rather long text");
}

// CLEARBOX takes screen coordinates, reaches past the current window with attribute 0x1F from
// colours 1 and 15, and leaves the whole text_info as it found it.
TEST_F(Window, ClearboxKeepsTheConsoleState) {
  WINDOW(15, 6, 68, 20);
  TEXTATTR(0x30);
  GOTOXY(4, 5);
  const text_info before = info();
  CLEARBOX(11, 14, 70, 21, 1, 15);
  EXPECT_EQ(attr(11, 14), 0x1F);
  EXPECT_EQ(attr(70, 21), 0x1F);
  EXPECT_EQ(attr(71, 21), 0x07);
  const text_info after = info();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(Window, PuttextinfoRestoresWindowAttributeAndCursor) {
  WINDOW(5, 5, 40, 15);
  TEXTATTR(0x4F);
  GOTOXY(3, 4);
  const text_info saved = info();
  WINDOW(1, 1, 80, 25);
  TEXTATTR(0x07);
  PUTTEXTINFO(&saved);
  const text_info now = info();
  EXPECT_EQ(std::memcmp(&saved, &now, sizeof saved), 0);
}

}  // namespace
