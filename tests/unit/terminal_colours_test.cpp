// The 16 DOS colours on terminals of 16, 8 and no colours. DOS numbers its
// colours blue 1, green 2, red 4; curses red 1, green 2, blue 4.
#include <gtest/gtest.h>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "platform/host/terminal/colours.h"

namespace {

using host::terminal::colours::curses_colour;
using host::terminal::colours::Style;
using host::terminal::colours::style;

TEST(TerminalColours, DosColoursAreBgrAndCursesRgb) {
  const short expected[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  for (int dos = 0; dos < 8; ++dos) EXPECT_EQ(curses_colour(dos), expected[dos]) << dos;
}

struct AttributeCase {
  uint8_t attribute;
  int colours;
  Style expected;
};

TEST(TerminalColours, AttributesOnEachKindOfTerminal) {
  const AttributeCase cases[] = {
      // white on blue: the main window
      {0x1F, 256, {COLOR_WHITE + 8, COLOR_BLUE, false, false}},
      {0x1F, 16, {COLOR_WHITE + 8, COLOR_BLUE, false, false}},
      {0x1F, 8, {COLOR_WHITE, COLOR_BLUE, true, false}},
      // black on light grey: the menu
      {0x70, 16, {COLOR_BLACK, COLOR_WHITE, false, false}},
      {0x70, 8, {COLOR_BLACK, COLOR_WHITE, false, false}},
      {0x70, 0, {COLOR_BLACK, COLOR_WHITE, false, true}},
      // white on red, white on green, black on cyan
      {0x4F, 8, {COLOR_WHITE, COLOR_RED, true, false}},
      {0x2F, 16, {COLOR_WHITE + 8, COLOR_GREEN, false, false}},
      {0x30, 16, {COLOR_BLACK, COLOR_CYAN, false, false}},
      // light grey on black, yellow (bright brown) on magenta, bright blue, dark grey
      {0x07, 16, {COLOR_WHITE, COLOR_BLACK, false, false}},
      {0x5E, 16, {COLOR_YELLOW + 8, COLOR_MAGENTA, false, false}},
      {0x09, 16, {COLOR_BLUE + 8, COLOR_BLACK, false, false}},
      {0x08, 8, {COLOR_BLACK, COLOR_BLACK, true, false}},
      {0x1F, 0, {COLOR_WHITE, COLOR_BLUE, true, false}},
      // bit 7, blink, is not shown: the background stays dark
      {0x9F, 16, {COLOR_WHITE + 8, COLOR_BLUE, false, false}},
      {0xC0, 8, {COLOR_BLACK, COLOR_RED, false, false}},
  };
  for (const auto& c : cases) {
    Style got = style(c.attribute, c.colours);
    SCOPED_TRACE(::testing::Message() << "attribute 0x" << std::hex << int{c.attribute} << " with "
                                      << std::dec << c.colours << " colours");
    EXPECT_EQ(got.foreground, c.expected.foreground);
    EXPECT_EQ(got.background, c.expected.background);
    EXPECT_EQ(got.bold, c.expected.bold);
    EXPECT_EQ(got.reverse, c.expected.reverse);
  }
}

}  // namespace
