// The DOS call library's keyboard, direct screen and timer routines on the
// emulated PC.
#include <string>
#include <utility>
#include <vector>

#include "doscalls/screen.h"
#include "tests/support/headless.h"
#include "platform/host/pc/bios.h"
#include "platform/host/pc/board.h"
#include "platform/host/screen_memory.h"
#include "tests/unit/doscalls_cases.h"
#include "tests/unit/doscalls_fixture.h"

namespace {

using namespace doscalls;
using namespace tonark::doscalls_cases;
using tonark::testing::DosCallsTest;

constexpr FarPtr kText = {0x0010, 0x2000};
constexpr uint8_t kUntouchedAttribute = 0x01;

class Screen : public DosCallsTest {
 protected:
  void SetUp() override {
    DosCallsTest::SetUp();
    fill_screen();
  }
  static void fill_screen() {
    uint8_t* cells = platform::video::screen_cells();
    for (int i = 0; i < platform::video::kColumns * platform::video::kRows; ++i) {
      cells[i * 2] = '.';
      cells[i * 2 + 1] = kUntouchedAttribute;
    }
  }
  // The screen as "row: text" for rows that differ from the filled screen,
  // with '.' for untouched cells and '?' for a changed cell of another
  // attribute than `color`.
  static std::vector<std::string> changed_rows(uint8_t color) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) {
      std::string text;
      bool changed = false;
      for (int column = 1; column <= 80; ++column) {
        char c = ch(column, row);
        uint8_t a = attr(column, row);
        bool untouched = c == '.' && a == kUntouchedAttribute;
        text += untouched ? '.' : (a == color ? c : '?');
        changed = changed || !untouched;
      }
      if (changed) rows.push_back(std::to_string(row - 1) + ": " + text);
    }
    return rows;
  }
  static std::string dots(int count) { return std::string(count, '.'); }
};

TEST_F(Screen, TprintClipsItsFieldToTheScreen) {
  for (const Field& c : kFields) {
    SCOPED_TRACE(c.why);
    fill_screen();
    FarPtr string = c.text ? put_string(kText, c.text) : FarPtr{0x0000, 0x2000};
    if (!c.text) put_string({0, 0x2000}, "NOT A STRING");
    TPRINT(c.x, c.y, c.ln, string, kFieldColour);
    std::vector<std::string> rows;
    if (c.row >= 0) {
      const std::string drawn = c.drawn;
      rows.push_back(std::to_string(c.row) + ": " + dots(c.column) + drawn +
                     dots(80 - c.column - static_cast<int>(drawn.size())));
    }
    EXPECT_EQ(changed_rows(kFieldColour & 0xFF), rows);
  }
}

TEST_F(Screen, TcolorChangesOnlyAttributes) {
  TCOLOR(78, 2, 3, 0x4F);  // runs on into the next row: no clipping
  TCOLOR(0, 0, 0, 0x4F);
  EXPECT_EQ(changed_rows(0x4F),
            (std::vector<std::string>{"2: " + dots(78) + "..", "3: ." + dots(79)}));
  EXPECT_EQ(attr(79, 3), 0x4F);
  EXPECT_EQ(attr(80, 3), 0x4F);
  EXPECT_EQ(attr(1, 4), 0x4F);
  EXPECT_EQ(attr(2, 4), kUntouchedAttribute);
  EXPECT_EQ(ch(1, 4), '.');
}

TEST_F(Screen, TextcursorMovesTheHardwareCursor) {
  TEXTCURSOR(79, 24);
  EXPECT_EQ(platform::video::cursor_column(), 79);
  EXPECT_EQ(platform::video::cursor_row(), 24);
  TEXTCURSOR(5, 0);
  EXPECT_EQ(platform::video::cursor_column(), 5);
  EXPECT_EQ(platform::video::cursor_row(), 0);
}

TEST_F(Screen, KeysArePolledAndTakenWithExtendedKeysAs256PlusScanCode) {
  EXPECT_EQ(KEYSTAT(), 0);
  host::headless::push_keys({'a', host::headless::kUp, 255, host::headless::function_key(12)});
  EXPECT_EQ(KEYSTAT(), 1);
  EXPECT_EQ(KEYSTAT(), 1);  // still waiting: not taken
  EXPECT_EQ(GETKEY(), 'a');
  EXPECT_EQ(GETKEY(), 256 + 72);
  EXPECT_EQ(GETKEY(), 255);
  EXPECT_EQ(GETKEY(), 256 + 134);
  EXPECT_EQ(KEYSTAT(), 0);
}

TEST_F(Screen, WritelnReturnsToTheLeftAfterEachLineFeed) {
  platform::video::set_cursor(4, 10);
  WRITELN(put_string(kText, "AB\nCD\r\nE"));
  EXPECT_EQ(row(11, 1, 8), "....AB..");
  EXPECT_EQ(row(12, 1, 4), "CD..");
  EXPECT_EQ(row(13, 1, 4), "E...");
  EXPECT_EQ(platform::video::cursor_column(), 1);
  EXPECT_EQ(platform::video::cursor_row(), 12);
}

// A card at the delay port, as a POST card would be: sees, at every I/O
// delay, how many writes the timer had by then, whether interrupts are
// enabled and what vector 8 holds.
class DelayWatcher : public host::pc::PortDevice {
 public:
  struct Seen {
    size_t timer_writes;
    bool interrupt_flag;
    uint16_t vector_segment;
    bool operator==(const Seen&) const = default;
  };
  explicit DelayWatcher(host::pc::Board& board) : board_(board), claim_(board.bus(), this) {
    claim_.add(platform::machine::kDelayPort);
  }
  uint8_t read(host::pc::io_port_t) override { return 0xFF; }
  void write(host::pc::io_port_t, uint8_t) override {
    seen.push_back({board_.timer().port_writes().size(), board_.cpu().interrupt_flag(),
                    GETTIMERINTERRUPTVECTOR().segment});
  }
  std::vector<Seen> seen;

 private:
  host::pc::Board& board_;
  host::pc::PortClaim claim_;
};

// A real delay between each two writes to the timer, with the new vector
// already in place and interrupts disabled all the while.
TEST_F(Screen, SettimerinterruptvectorProgramsVectorAndTimerWithInterruptsDisabled) {
  FarPtr bios_tick = host::pc::bios::default_entry(8);
  EXPECT_EQ(GETTIMERINTERRUPTVECTOR().offset, bios_tick.offset);
  EXPECT_EQ(GETTIMERINTERRUPTVECTOR().segment, bios_tick.segment);
  for (const Divisor& c : kDivisors) {
    SCOPED_TRACE(c.divisor);
    host::pc::Board& board = host::pc::power_on({});
    DelayWatcher& delays = board.attach<DelayWatcher>(board);
    SETTIMERINTERRUPTVECTOR(0x1234, 0x5678, c.divisor);
    FarPtr vector = GETTIMERINTERRUPTVECTOR();
    EXPECT_EQ(vector.offset, 0x1234);
    EXPECT_EQ(vector.segment, 0x5678);
    using Write = std::pair<uint16_t, uint8_t>;
    EXPECT_EQ(board.timer().port_writes(),
              (std::vector<Write>{{0x43, 0x36}, {0x40, c.divisor & 0xFF}, {0x40, c.divisor >> 8}}));
    EXPECT_EQ(board.timer().channel0().divisor, c.counts);
    EXPECT_EQ(board.timer().channel0().mode, 3);
    EXPECT_TRUE(board.cpu().interrupt_flag());
    EXPECT_EQ(delays.seen,
              (std::vector<DelayWatcher::Seen>{{1, false, 0x5678}, {2, false, 0x5678}}));
  }
}

}  // namespace
