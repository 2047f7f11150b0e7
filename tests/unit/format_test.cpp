// The core's formatter: the conversions the screens use, with 16-bit ints.
#include "platform/format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::text::format;
using platform::text::scan_hex;

// Formats one long into a 64-byte buffer and returns the text up to the terminator, so "%l"
// patterns get their full 32 bits.
std::string formatted(const char* pattern, long value) {
  char out[64];
  format(out, sizeof out, pattern, value);
  return out;
}

struct NumberCase {
  const char* pattern;
  // An int, yet the expected texts show only its low 16 bits are used: 0xFFFF prints as -1 with
  // "%d", and 0x12345 as "2345" with "%X".
  int value;
  const char* expected;
};

TEST(Format, IntegersAreThoseOfThe16BitMachine) {
  const NumberCase cases[] = {
      {"%4X", 5, "   5"},
      {"%4X", 0x240, " 240"},
      {"%4X", -1, "FFFF"},
      {"%X", 0x220, "220"},
      {"%X", 10, "A"},
      {"%X", 0, "0"},
      {"%x", 0xABC, "abc"},
      {"%X", 0x8000, "8000"},
      {"%04X", 0x1F, "001F"},
      {"%d", -5, "-5"},
      {"%d", 0xFFFF, "-1"},
      {"%u", 0xFFFF, "65535"},
      {"%-4d|", 7, "7   |"},
      {"%d", -32768, "-32768"},
      {"[%c]", 'Q', "[Q]"},
      {"%3d%%", 50, " 50%"},
      {"%X", 0x12345, "2345"},
      // Widths of two digits: every digit counts, not only the last.
      {"%10X", 0x220, "       220"},
      {"%-12d|", -7, "-7          |"},
      {"%010X", 0xAB, "00000000AB"},
      {"%21u", 1, "                    1"},
  };
  // 32 bytes hold the widest result, the 21 characters of "%21u", plus its terminator.
  for (const auto& c : cases) {
    char out[32];
    format(out, sizeof out, c.pattern, c.value);
    EXPECT_STREQ(out, c.expected) << c.pattern << " of " << c.value;
  }
}

TEST(Format, LongTakes32Bits) {
  EXPECT_EQ(formatted("%ld", 70000L), "70000");
  EXPECT_EQ(formatted("%lX", 0x1FFFFL), "1FFFF");
}

TEST(Format, StringsAndWidths) {
  struct Case {
    const char* pattern;
    const char* first;
    const char* second;
    const char* expected;
  };
  const Case cases[] = {
      {"[%6s][%-6s]", "ab", "cd", "[    ab][cd    ]"},
      {"[%12s][%-10s]", "ab", "cd", "[          ab][cd        ]"},
      {"[%2s][%s]", "longer", "", "[longer][]"},  // a width never cuts
  };
  // Each pattern takes first and second in that order; a width pads but never cuts a longer
  // string.
  for (const auto& c : cases) {
    char out[64];
    format(out, sizeof out, c.pattern, c.first, c.second);
    EXPECT_STREQ(out, c.expected) << c.pattern;
  }
  char out[64];
  format(out, sizeof out, "Current IRQ: %4X (hex)\r\n", 5);
  EXPECT_STREQ(out, "Current IRQ:    5 (hex)\r\n");
}

// A capacity of 5 leaves room for 4 characters and the terminator, so "abcdefgh" becomes "abcd"
// and 4 is returned; guard checks that a neighbouring variable kept its value.
TEST(Format, NeverWritesPastTheCapacity) {
  char out[8] = "xxxxxxx";
  char guard = 'G';
  int16_t n = format(out, 5, "%s", "abcdefgh");
  EXPECT_EQ(n, 4);
  EXPECT_STREQ(out, "abcd");
  EXPECT_EQ(guard, 'G');
}

// Leading spaces are skipped, reading stops at the first non-hex character ("7Fz" gives 0x7F),
// either letter case is read, and an empty text gives 0.
TEST(Format, ScanHexReadsLikePercentX) {
  const struct {
    const char* text;
    uint16_t value;
  } cases[] = {{"240", 0x240}, {"ffff", 0xFFFF}, {"FFFF", 0xFFFF}, {"8000", 0x8000},
               {"0", 0},       {"", 0},          {"  1A", 0x1A},   {"7Fz", 0x7F}};
  for (const auto& c : cases) EXPECT_EQ(scan_hex(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
