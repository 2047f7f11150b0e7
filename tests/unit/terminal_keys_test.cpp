// Terminal bytes to DOS key codes: what each usual terminal sends for a key,
// and what must never reach the program as ESC followed by stray bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/terminal/input.h"
#include "platform/host/terminal/keys.h"

namespace {

using host::terminal::keys::decode;
using host::terminal::keys::Follow;
namespace keys = host::terminal::keys;

constexpr int F(int n) { return keys::kF1 + n - 1; }  // F1..F10

struct KeyCase {
  std::string bytes;
  int key;
  size_t consumed;
};

// Given complete input, each case decodes to one key.
void expect_keys(const std::vector<KeyCase>& cases, bool utf8) {
  for (const auto& c : cases) {
    keys::Decoded got = decode(c.bytes, utf8, Follow::kNoMore);
    std::string shown;
    for (char b : c.bytes) shown += std::to_string(static_cast<uint8_t>(b)) + " ";
    EXPECT_EQ(got.key, c.key) << "bytes: " << shown;
    EXPECT_EQ(got.consumed, c.consumed) << "bytes: " << shown;
  }
}

TEST(TerminalKeys, PlainBytesAreTheirOwnCodes) {
  expect_keys({{"a", 'a', 1},
               {"Z", 'Z', 1},
               {"c", 'c', 1},
               {"C", 'C', 1},
               {" ", ' ', 1},
               {"\x03", 3, 1},   // Ctrl-C is a key, not an interrupt
               {"\x1a", 26, 1},  // Ctrl-Z
               {"\t", 9, 1},
               {"\r", keys::kEnter, 1},
               {"\n", keys::kEnter, 1},
               {"\x7f", keys::kBackspace, 1},
               {"\x08", keys::kBackspace, 1},
               {"ab", 'a', 1},
               // Ctrl-@ / Ctrl-Space: byte 0, the PC's extended key 0 then 3
               {std::string("\0", 1), keys::kExtended + 3, 1},
               {std::string("\0\r", 2), keys::kExtended + 3, 1}},
              true);
  expect_keys({{std::string("\0", 1), keys::kExtended + 3, 1}}, false);
}

TEST(TerminalKeys, ExtendedKeysOfXtermTmuxLinuxAndRxvt) {
  expect_keys(
      {// xterm and tmux, normal and application cursor mode
       {"\x1b[A", keys::kUp, 3},
       {"\x1b[B", keys::kDown, 3},
       {"\x1b[C", keys::kRight, 3},
       {"\x1b[D", keys::kLeft, 3},
       {"\x1bOA", keys::kUp, 3},
       {"\x1bOD", keys::kLeft, 3},
       {"\x1b[H", keys::kHome, 3},
       {"\x1b[F", keys::kEnd, 3},
       {"\x1bOH", keys::kHome, 3},
       {"\x1bOF", keys::kEnd, 3},
       {"\x1bOP", F(1), 3},
       {"\x1bOQ", F(2), 3},
       {"\x1bOR", F(3), 3},
       {"\x1bOS", F(4), 3},
       {"\x1b[15~", F(5), 5},
       {"\x1b[17~", F(6), 5},
       {"\x1b[21~", F(10), 5},
       {"\x1b[23~", keys::kF11, 5},
       {"\x1b[24~", keys::kF12, 5},
       {"\x1b[1~", keys::kHome, 4},
       {"\x1b[2~", keys::kInsert, 4},
       {"\x1b[3~", keys::kDelete, 4},
       {"\x1b[4~", keys::kEnd, 4},
       {"\x1b[5~", keys::kPageUp, 4},
       {"\x1b[6~", keys::kPageDown, 4},
       // the Linux console's F1..F5
       {"\x1b[[A", F(1), 4},
       {"\x1b[[E", F(5), 4},
       // rxvt: Home and End, old F1..F4
       {"\x1b[7~", keys::kHome, 4},
       {"\x1b[8~", keys::kEnd, 4},
       {"\x1b[11~", F(1), 5},
       {"\x1b[14~", F(4), 5},
       // application keypad Enter
       {"\x1bOM", keys::kEnter, 3}},
      true);
}

TEST(TerminalKeys, ModifiedKeysGiveTheKeyItself) {
  expect_keys({{"\x1b[1;2A", keys::kUp, 6},
               {"\x1b[1;5B", keys::kDown, 6},
               {"\x1b[1;8H", keys::kHome, 6},
               {"\x1b[1;2P", F(1), 6},
               {"\x1b[3;5~", keys::kDelete, 6},
               {"\x1b[24;2~", keys::kF12, 7},
               {"\x1bO5A", keys::kUp, 4},   // old xterm
               {"\x1b[a", keys::kUp, 3},    // rxvt shift-Up
               {"\x1bOd", keys::kLeft, 3},  // rxvt control-Left
               {"\x1b[5^", keys::kPageUp, 4},
               {"\x1b[2$", keys::kInsert, 4},
               {"\x1b[3@", keys::kDelete, 4}},
              true);
}

TEST(TerminalKeys, UnknownSequencesAndAltKeysAreSwallowedWhole) {
  expect_keys({{"\x1b[25~", keys::kSwallowed, 5},    // F13
               {"\x1b[200~", keys::kSwallowed, 6},   // paste start
               {"\x1b[Z", keys::kSwallowed, 3},      // Shift-Tab
               {"\x1b[I", keys::kSwallowed, 3},      // focus in
               {"\x1b[97;3u", keys::kSwallowed, 7},  // a key in the CSI u form
               {"\x1b[27;5;13~", keys::kSwallowed, 10},
               {"\x1b[?1;2c", keys::kSwallowed, 7},  // a terminal's answer
               {"\x1b[2A", keys::kSwallowed, 4},     // cursor motion, no key
               {"\x1b[1 q", keys::kSwallowed, 5},    // intermediate byte
               {"\x1b[[Z", keys::kSwallowed, 4},
               {"\x1bOZ", keys::kSwallowed, 3},
               {"\x1bx", keys::kSwallowed, 2},         // Alt-x
               {"\x1b\r", keys::kSwallowed, 2},        // Alt-Enter
               {"\x1b\x7f", keys::kSwallowed, 2},      // Alt-Backspace
               {"\x1b[", keys::kSwallowed, 2},         // Alt-[
               {"\x1bO", keys::kSwallowed, 2},         // Alt-O
               {"\x1b\xc3\xa4", keys::kSwallowed, 3},  // Alt-ä
               {"\x1b[1;5", keys::kSwallowed, 5},      // cut short, nothing followed
               // Alt + a key that sends a sequence: ESC then that sequence
               // (rxvt, PuTTY, xterm's meta-sends-escape)
               {"\x1b\x1b[A", keys::kSwallowed, 4},               // Alt-Up
               {"\x1b\x1bOB", keys::kSwallowed, 4},               // Alt-Down, application mode
               {"\x1b\x1b[5~", keys::kSwallowed, 5},              // Alt-PgUp
               {"\x1b\x1b[1;5", keys::kSwallowed, 6},             // cut short
               {std::string("\x1b\0", 2), keys::kSwallowed, 2}},  // Alt-Ctrl-@
              true);
}

TEST(TerminalKeys, TheRestStaysForTheNextKey) {
  // A sequence ends at the first byte that cannot belong to it.
  expect_keys({{"\x1b[1\x1b[A", keys::kSwallowed, 3},
               {"\x1b[Ax", keys::kUp, 3},
               {"\x1b[[\x1b", keys::kSwallowed, 3},
               {"\x1bO\r", keys::kSwallowed, 2}},
              true);
  // A run of input splits into keys one after another.
  std::string input = "\x1b[A\x1bx\x1b[6~q\x1b";
  std::vector<int> got;
  while (!input.empty()) {
    keys::Decoded d = decode(input, true, Follow::kNoMore);
    ASSERT_GT(d.consumed, 0u);
    got.push_back(d.key);
    input.erase(0, d.consumed);
  }
  EXPECT_EQ(got, (std::vector<int>{keys::kUp, keys::kSwallowed, keys::kPageDown, 'q', 27}));
}

TEST(TerminalKeys, EscapeAloneIsTheEscKeyOnceNothingFollows) {
  EXPECT_EQ(decode("\x1b", true, Follow::kMayFollow).key, keys::kNeedMore);
  keys::Decoded alone = decode("\x1b", true, Follow::kNoMore);
  EXPECT_EQ(alone.key, keys::kEsc);
  EXPECT_EQ(alone.consumed, 1u);
  // Pressed twice: two ESC keys, once nothing more came that would make
  // them an Alt-modified key; ESC before a key that is no sequence is a key.
  EXPECT_EQ(decode("\x1b\x1b", true, Follow::kMayFollow).key, keys::kNeedMore);
  std::string input = "\x1b\x1b";
  std::vector<int> got;
  while (!input.empty()) {
    keys::Decoded d = decode(input, true, Follow::kNoMore);
    got.push_back(d.key);
    input.erase(0, d.consumed);
  }
  EXPECT_EQ(got, (std::vector<int>{keys::kEsc, keys::kEsc}));
  keys::Decoded before_letter = decode("\x1b\x1bx", true, Follow::kMayFollow);
  EXPECT_EQ(before_letter.key, keys::kEsc);
  EXPECT_EQ(before_letter.consumed, 1u);
}

TEST(TerminalKeys, UnfinishedSequencesWaitForTheirRest) {
  for (const char* start : {"\x1b[", "\x1b[1", "\x1b[1;", "\x1b[[", "\x1bO", "\x1bO5", "\xc3",
                            "\xe2\x94", "\x1b\xc3", "\x1b\x1b[", "\x1b\x1bO", "\x1b\x1b[1"}) {
    keys::Decoded d = decode(start, true, Follow::kMayFollow);
    EXPECT_EQ(d.key, keys::kNeedMore) << "start of " << std::string(start).size() << " bytes";
    EXPECT_EQ(d.consumed, 0u);
  }
  EXPECT_EQ(decode("", true, Follow::kNoMore).key, keys::kNeedMore);
}

TEST(TerminalKeys, Utf8CharactersBecomeCodePage437) {
  expect_keys({{"\xc3\xa4", 0x84, 2},                      // ä
               {"\xc3\x87", 0x80, 2},                      // Ç
               {"\xc2\xa3", 0x9C, 2},                      // £
               {"\xe2\x95\x94", 0xC9, 3},                  // ╔
               {"\xe2\x96\x88", 0xDB, 3},                  // █
               {"\xe2\x98\xba", 0x01, 3},                  // ☺
               {"\xc2\xa0", 0xFF, 2},                      // no-break space
               {"\xe2\x82\xac", keys::kSwallowed, 3},      // € has no code
               {"\xf0\x9f\x98\x80", keys::kSwallowed, 4},  // an emoji neither
               {"\xc0\xa0", keys::kSwallowed, 1},          // no such lead byte
               {"\xe0\x80\xa0", keys::kSwallowed, 3},      // overlong space
               {"\xc3"
                "a",
                keys::kSwallowed, 1},               // cut by a new character
               {"\xa4", keys::kSwallowed, 1},       // a stray continuation byte
               {"\xe2\x95", keys::kSwallowed, 2}},  // cut short, nothing followed
              true);
}

TEST(TerminalKeys, OutsideUtf8BytesAreTakenAsTyped) {
  expect_keys({{"\xe4", 0xE4, 1}, {"\xc3\xa4", 0xC3, 1}, {"\x1b\xe4", keys::kSwallowed, 2}}, false);
}

TEST(TerminalKeys, EscapeDelayFollowsTheUsersSetting) {
  using host::terminal::input::escape_delay_ms;
  EXPECT_EQ(escape_delay_ms(nullptr), 25);
  EXPECT_EQ(escape_delay_ms(""), 25);
  EXPECT_EQ(escape_delay_ms("100"), 100);
  EXPECT_EQ(escape_delay_ms("0"), 0);
  EXPECT_EQ(escape_delay_ms("fast"), 25);
  EXPECT_EQ(escape_delay_ms("-5"), 25);
}

}  // namespace
