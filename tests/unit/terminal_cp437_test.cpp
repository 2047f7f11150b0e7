// Code page 437 as the terminal shows it: every code one glyph of one
// column, box drawing exact, and plain ASCII stand-ins outside UTF-8.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

#include "platform/host/terminal/cp437.h"

namespace {

namespace cp437 = host::cp437;

TEST(TerminalCp437, GlyphsOfTheScreen) {
  struct Case {
    uint8_t code;
    const char* glyph;
  };
  const Case cases[] = {
      {0xC9, "╔"}, {0xBB, "╗"}, {0xC8, "╚"}, {0xBC, "╝"}, {0xCD, "═"}, {0xBA, "║"}, {0xDA, "┌"},
      {0xBF, "┐"}, {0xC0, "└"}, {0xD9, "┘"}, {0xC4, "─"}, {0xB3, "│"}, {0xC5, "┼"}, {0xCE, "╬"},
      {0xB5, "╡"}, {0xD8, "╪"}, {0x01, "☺"}, {0x02, "☻"}, {0x0F, "☼"}, {0x10, "►"}, {0x1F, "▼"},
      {0xDB, "█"}, {0xB0, "░"}, {0xFA, "·"}, {0xF9, "∙"}, {0x7F, "⌂"}, {0x84, "ä"}, {0x9E, "₧"},
      {0xE1, "ß"}, {0xE6, "µ"}, {0xFE, "■"}, {0x41, "A"}, {0x20, " "}, {0x00, " "},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(cp437::utf8(c.code), c.glyph) << "code " << int{c.code};
  }
  EXPECT_EQ(cp437::unicode(0xFF), 0xA0u);  // draws blank, as a no-break space
  EXPECT_EQ(cp437::unicode(0xC9), 0x2554u);
}

TEST(TerminalCp437, EveryCodeIsOneColumnWide) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int code = 0; code < 256; ++code) {
    uint32_t point = cp437::unicode(static_cast<uint8_t>(code));
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(point)), 1) << "code " << code;
    std::string text = cp437::utf8(static_cast<uint8_t>(code));
    wchar_t decoded[4] = {};
    ASSERT_EQ(std::mbstowcs(decoded, text.c_str(), 4), 1u) << "code " << code;
    EXPECT_EQ(static_cast<uint32_t>(decoded[0]), point) << "code " << code;
  }
  std::setlocale(LC_CTYPE, "C");
}

TEST(TerminalCp437, TypedCharactersFindTheirCode) {
  // No glyph appears twice, so each code is found back from its glyph.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(cp437::from_unicode(cp437::unicode(static_cast<uint8_t>(code))), code)
        << "code " << code;
  }
  EXPECT_EQ(cp437::from_unicode(' '), 0x20);   // never the blank 0x00
  EXPECT_EQ(cp437::from_unicode(0x20AC), -1);  // €
  EXPECT_EQ(cp437::from_unicode(0x1F600), -1);
}

TEST(TerminalCp437, AsciiFramesAndStandIns) {
  struct Case {
    uint8_t code;
    char shown;
  };
  const Case cases[] = {
      {0xC9, '+'}, {0xBB, '+'}, {0xC8, '+'}, {0xBC, '+'}, {0xCD, '-'}, {0xBA, '|'}, {0xDA, '+'},
      {0xD9, '+'}, {0xC4, '-'}, {0xB3, '|'}, {0xC5, '+'}, {0xB5, '+'}, {0xDB, '#'}, {0xB1, '#'},
      {0xFA, '.'}, {0x84, 'a'}, {0x80, 'C'}, {0x9A, 'U'}, {0x18, '^'}, {0x19, 'v'}, {0x10, '>'},
      {0x11, '<'}, {0x00, ' '}, {0xFF, ' '}, {'A', 'A'},  {'~', '~'},  {' ', ' '},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437::ascii(c.code), c.shown) << "code " << int{c.code};
  }
  for (int code = 0; code < 256; ++code) {
    char shown = cp437::ascii(static_cast<uint8_t>(code));
    EXPECT_TRUE(shown >= ' ' && shown <= '~') << "code " << code;
  }
  // Box drawing never stands in as a letter or a blank.
  for (int code = 0xB3; code <= 0xDA; ++code) {
    char shown = cp437::ascii(static_cast<uint8_t>(code));
    EXPECT_TRUE(shown == '+' || shown == '-' || shown == '|') << "code " << code;
  }
}

}  // namespace
