// Keyboard, direct screen output and the timer on the real BIOS, screen
// memory and interval timer.
#include "doscalls/screen.h"
#include "platform/format.h"
#include "platform/text.h"
#include "tests/dos/doscalls/checks.h"
#include "tests/dos/doscalls/far.h"
#include "tests/dos/doscalls/hooks.h"
#include "tests/dos/doscalls/report.h"
#include "tests/unit/doscalls_cases.h"

namespace calls_test {
namespace {

using namespace doscalls;
using namespace tonark::doscalls_cases;
using platform::machine::PEEKB;
using platform::machine::POKEB;

constexpr uint16_t kScreen = 0xB800;
constexpr uint8_t kUntouchedAttribute = 0x01;
constexpr FarPtr kBiosCursor = {0x50, 0x40};  // page 0: column, row

FarPtr cell(int column, int row) {
  // Each cell is a character byte followed by an attribute byte, 80 cells per row: column 3 of row
  // 2 is at offset (2*80+3)*2 = 326.
  return {static_cast<uint16_t>((row * 80 + column) * 2), kScreen};
}

// Marks all 2000 cells of the 80 by 25 screen as '.' in attribute 0x01, so any cell a routine
// writes stands out.
void fill_screen() {
  for (int i = 0; i < 2000; ++i) {
    POKEB({static_cast<uint16_t>(i * 2), kScreen}, '.');
    POKEB({static_cast<uint16_t>(i * 2 + 1), kScreen}, kUntouchedAttribute);
  }
}

bool untouched(int column, int row) {
  return PEEKB(cell(column, row)) == '.' &&
         PEEKB(offset_by(cell(column, row), 1)) == kUntouchedAttribute;
}

// Only `drawn` in `attribute` at `column` of `row` changed (row -1: none).
bool screen_shows(int16_t row, int16_t column, const char* drawn, uint8_t attribute) {
  const int length = platform::text::length(drawn);
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      const bool in_field = r == row && c >= column && c < column + length;
      if (!in_field) {
        if (!untouched(c, r)) return false;
        continue;
      }
      // drawn is indexed from the field's start column: with column 10, cell 12 is compared with
      // drawn[2].
      if (PEEKB(cell(c, r)) != static_cast<uint8_t>(drawn[c - column])) return false;
      if (PEEKB(offset_by(cell(c, r), 1)) != attribute) return false;
    }
  }
  return true;
}

void fields(uint16_t area) {
  group("TPRINT");
  for (const Field& c : kFields) {
    case_name(c.why);
    fill_screen();
    FarPtr text = {0x0010, area};
    // Cases without text hand TPRINT other bytes, "NOT A STRING" placed at offset 0, in place of a
    // string at 0x0010.
    if (c.text != nullptr) {
      put_string(text, c.text);
    } else {
      text = put_string({0, area}, "NOT A STRING");
    }
    TPRINT(c.x, c.y, c.ln, text, kFieldColour);
    // Only the low byte of kFieldColour is expected as the attribute in each drawn cell.
    check(screen_shows(c.row, c.column, c.drawn, kFieldColour & 0xFF), "the screen");
  }

  group("TCOLOR");
  fill_screen();
  TCOLOR(78, 2, 3, 0x4F);  // runs on into the next row: no clipping
  TCOLOR(0, 0, 0, 0x4F);
  bool only_those = true;
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      // TCOLOR(78, 2, 3, ...) covers columns 78 and 79 of row 2 and wraps to column 0 of row 3;
      // the zero-length call must change no cell.
      const bool recoloured = (r == 2 && c >= 78) || (r == 3 && c == 0);
      if (PEEKB(cell(c, r)) != '.') only_those = false;
      if (PEEKB(offset_by(cell(c, r), 1)) != (recoloured ? 0x4F : kUntouchedAttribute)) {
        only_those = false;
      }
    }
  }
  check(only_those, "attributes of three cells, characters kept");
}

void cursor() {
  group("TEXTCURSOR");
  TEXTCURSOR(79, 24);
  // The BIOS keeps page 0's cursor as one word, column in the low byte and row in the high byte:
  // 24 << 8 | 79 = 0x184F.
  check_equal(platform::machine::PEEKW(kBiosCursor), 24 << 8 | 79, "at 79, 24");
  TEXTCURSOR(5, 0);
  check_equal(platform::machine::PEEKW(kBiosCursor), 5, "at 5, 0");
}

// INT 16h function 05h: the key as the keyboard would have given it.
void type_key(uint16_t scan_and_character) {
  uint16_t ax = 0x0500;
  asm volatile("int $0x16" : "+a"(ax) : "c"(scan_and_character) : "cc", "memory");
}

void keys() {
  group("KEYSTAT GETKEY");
  while (KEYSTAT() != 0) GETKEY();
  check_equal(KEYSTAT(), 0, "no key");
  struct Key {
    uint16_t typed;  // scan code, character
    uint16_t got;
  };
  // A key with a zero character must come back as 256 plus its scan code (0x48 gives 328); any
  // other key comes back as the character alone.
  const Key keys[] = {{0x1E61, 'a'}, {0x4800, 256 + 72}, {0x00FF, 255}, {0x8600, 256 + 134}};
  for (const Key& k : keys) type_key(k.typed);
  check_equal(KEYSTAT(), 1, "a key waits");
  check_equal(KEYSTAT(), 1, "still waiting: not taken");
  for (const Key& k : keys) {
    char text[16];
    platform::text::format(text, sizeof text, "%04X", k.typed);
    case_name(text);
    check_equal(GETKEY(), k.got, "key code");
  }
  case_name("");
  check_equal(KEYSTAT(), 0, "all taken");
}

void teletype(uint16_t area) {
  group("WRITELN");
  fill_screen();
  platform::machine::POKEW(kBiosCursor, 10 << 8 | 4);
  // The expected rows show that a lone newline and a carriage return plus newline both move to
  // column 0 of the next row, leaving the cursor at column 1 of row 12.
  WRITELN(put_string({0, area}, "AB\nCD\r\nE"));
  check(PEEKB(cell(4, 10)) == 'A' && PEEKB(cell(5, 10)) == 'B' && untouched(6, 10), "row 10");
  check(PEEKB(cell(0, 11)) == 'C' && PEEKB(cell(1, 11)) == 'D' && untouched(2, 11), "row 11");
  check(PEEKB(cell(0, 12)) == 'E' && untouched(1, 12), "row 12");
  check_equal(platform::machine::PEEKW(kBiosCursor), 12 << 8 | 1, "cursor after");
}

bool interrupts_enabled() {
  uint32_t flags;
  asm volatile("pushfl\n\tpopl %0" : "=r"(flags));
  // Bit 9 (0x200) of the flags register is the interrupt enable flag.
  return (flags & 0x200) != 0;
}

// Waits for the timer to reach the program's tick handler a few times;
// gives up after a long count of looks, so a vector that never took effect
// ends the wait.
bool ticks_arrive() {
  const uint16_t start = hook_ticks;
  for (uint32_t looks = 0; looks < 20000000; ++looks) {
    // The unsigned 16-bit difference stays correct when hook_ticks wraps: from 65534 to 1 is 3
    // ticks.
    if (static_cast<uint16_t>(hook_ticks - start) >= 3) return true;
  }
  return false;
}

// Channel 0's count now (latched), as the timer counts it down.
uint16_t timer_count() {
  // Writing 0 to the control port latches channel 0's count, which then reads out low byte first,
  // then high byte.
  platform::machine::OUTPORTB(0x43, 0x00);
  uint8_t low = platform::machine::INPORTB(0x40);
  uint8_t high = platform::machine::INPORTB(0x40);
  return static_cast<uint16_t>(high << 8 | low);
}

void timer() {
  group("SETTIMERINTERRUPTVECTOR");
  const FarPtr bios_tick = GETTIMERINTERRUPTVECTOR();
  // Vector 8's entry in the interrupt table at 0000:0020, offset word then segment word.
  const FarPtr table_entry = {platform::machine::PEEKW({8 * 4, 0}),
                              platform::machine::PEEKW({8 * 4 + 2, 0})};
  check(bios_tick.offset == table_entry.offset && bios_tick.segment == table_entry.segment,
        "GETTIMERINTERRUPTVECTOR reads the table");
  // hook_old8 holds the BIOS handler before tick_hook is first installed.
  hook_old8 = bios_tick;
  const FarPtr ours = code_address(tick_hook);
  for (const Divisor& c : kDivisors) {
    char text[16];
    platform::text::format(text, sizeof text, "%u", c.divisor);
    case_name(text);
    SETTIMERINTERRUPTVECTOR(ours.offset, ours.segment, c.divisor);
    const FarPtr now = GETTIMERINTERRUPTVECTOR();
    check(now.offset == ours.offset && now.segment == ours.segment, "vector 8");
    check(interrupts_enabled(), "interrupts enabled again");
    check(ticks_arrive(), "ticks reach the new vector");
    // A count of 65536 gives no bound, since a latched 16-bit count always fits under it; for any
    // other divisor, the count read must not exceed it.
    check(c.counts == 65536 || timer_count() <= c.counts, "count within the divisor");
  }
  // Restores the saved BIOS handler with divisor 0 once every divisor case has run.
  SETTIMERINTERRUPTVECTOR(bios_tick.offset, bios_tick.segment, 0);
  const FarPtr back = GETTIMERINTERRUPTVECTOR();
  check(back.offset == bios_tick.offset && back.segment == bios_tick.segment, "put back");
}

}  // namespace

void screen_checks() {
  // 256 bytes of scratch memory hold the strings for the field and teletype checks.
  const uint16_t area = scratch(256);
  if (!check(area != 0, "scratch memory")) return;
  fields(area);
  cursor();
  keys();
  teletype(area);
  timer();
  free_scratch(area);
  // Leaves the dotted screen behind instead of the last check's output.
  fill_screen();
}

}  // namespace calls_test
