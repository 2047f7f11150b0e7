// The hexadecimal entry field: key sequences, the value returned, the cells
// echoed and where the cursor is left.
#include <string>
#include <vector>

#include "platform/console.h"
#include "setup/hexfield.h"
#include "tests/support/headless_test.h"

namespace {

namespace con = platform::console;
namespace hl = host::headless;
using tonark::testing::HeadlessTest;

constexpr int kFieldX = 20;  // screen positions; the whole screen is the window
constexpr int kFieldY = 7;
constexpr uint8_t kFieldAttr = 0x1F;   // white on blue, as the dialog sets it
constexpr uint8_t kAroundAttr = 0x30;  // black on cyan

struct Case {
  const char* name;
  std::vector<int> keys;
  int16_t startvalue;
  int16_t result;
  const char* field;  // the four cells after the call
  int cursor;         // cursor column after the call, relative to the field
};

std::vector<int> text(const std::string& s) { return {s.begin(), s.end()}; }
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const int kBs = hl::kBackspace;
const int kEnter = hl::kEnter;
const int kEsc = hl::kEsc;

const std::vector<Case> kCases = {
    {"digits", text("240\r"), 0x100, 0x240, "240 ", 3},
    {"enter keeps start", {kEnter}, 0x220, 0x220, "    ", 0},
    {"enter keeps negative start",
     {kEnter},
     static_cast<int16_t>(0x8000),
     static_cast<int16_t>(0x8000),
     "    ",
     0},
    {"enter keeps FFFF start", {kEnter}, -1, -1, "    ", 0},
    {"8000 typed", text("8000\r"), 0, static_cast<int16_t>(0x8000), "8000", 4},
    {"FFFF typed is -1", text("FFFF\r"), 5, -1, "FFFF", 4},
    {"ESC after digits", text("12") + std::vector<int>{kEsc}, 5, -1, "12  ", 2},
    {"ESC at once", {kEsc}, 5, -1, "    ", 0},
    {"lower case, fifth dropped", text("abcde\r"), 0, static_cast<int16_t>(0xABCD), "ABCD", 4},
    {"fifth digit dropped", text("12345\r"), 0, 0x1234, "1234", 4},
    {"others ignored", text("G z!-.xY7\r"), 0, 7, "7   ", 1},
    {"backspace in empty field", std::vector<int>{kBs, kBs} + text("5\r"), 0, 5, "5   ", 1},
    {"backspace corrects", text("12") + std::vector<int>{kBs} + text("3\r"), 0, 0x13, "13  ", 2},
    {"backspace after four", text("1234") + std::vector<int>{kBs, kBs, kEnter}, 0, 0x12, "12  ", 2},
    {"typed then erased keeps start", text("5") + std::vector<int>{kBs, kEnter}, 0x330, 0x330,
     "    ", 0},
    {"F7 to F10 type A to D",
     {hl::function_key(7), hl::function_key(8), hl::function_key(9), hl::function_key(10), kEnter},
     0,
     static_cast<int16_t>(0xABCD),
     "ABCD",
     4},
    {"other extended keys ignored",
     {hl::kUp, hl::kLeft, hl::kRight, hl::kDown, hl::kInsert, hl::function_key(1),
      hl::function_key(12), '9', kEnter},
     0,
     9,
     "9   ",
     1},
    {"zero", text("0\r"), 0x220, 0, "0   ", 1},
    {"7F stored as typed", text("7f\r"), 5, 0x7F, "7F  ", 2},
};

class HexFieldTest : public HeadlessTest {};

TEST_F(HexFieldTest, KeySequences) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    hl::reset();
    // The caller's part: the empty field in its colours, cells around it in others.
    con::TEXTATTR(kAroundAttr);
    con::GOTOXY(kFieldX - 1, kFieldY);
    con::CPUTS("[");
    con::TEXTATTR(kFieldAttr);
    con::CPUTS("    ");
    con::TEXTATTR(kAroundAttr);
    con::CPUTS("]");
    con::TEXTATTR(kFieldAttr);
    for (int key : c.keys) hl::push_keys({key});
    // While typing the cursor is the normal one.
    std::vector<int> shapes;
    hl::on_key([&](int) { shapes.push_back(hl::cursor_shape()); });

    EXPECT_EQ(setup::GETHEX(kFieldX, kFieldY, c.startvalue), c.result);

    EXPECT_EQ(hl::keys_left(), 0);
    EXPECT_EQ(row(kFieldY, kFieldX - 1, kFieldX + 4), "[" + std::string(c.field) + "]");
    for (int x = kFieldX; x < kFieldX + 4; ++x) EXPECT_EQ(attr(x, kFieldY), kFieldAttr) << x;
    EXPECT_EQ(attr(kFieldX + 4, kFieldY), kAroundAttr);
    EXPECT_EQ(con::WHEREX(), kFieldX + c.cursor);
    EXPECT_EQ(con::WHEREY(), kFieldY);
    for (int shape : shapes) EXPECT_EQ(shape, 2);
    EXPECT_EQ(hl::cursor_shape(), 0);
    EXPECT_EQ(hl::beeps(), 0);
    con::text_info ti;
    con::GETTEXTINFO(&ti);
    EXPECT_EQ(ti.attribute, kFieldAttr);
  }
}

// The field is placed relative to the current window, as the dialog uses it.
TEST_F(HexFieldTest, PositionIsRelativeToTheWindow) {
  con::WINDOW(15, 6, 68, 20);
  con::TEXTATTR(kFieldAttr);
  hl::push_text("2A\r");

  EXPECT_EQ(setup::GETHEX(25, 3, 0), 0x2A);

  EXPECT_EQ(row(8, 39, 42), "2A  ");
  EXPECT_EQ(attr(39, 8), kFieldAttr);
}

}  // namespace
