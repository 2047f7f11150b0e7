// DOS memory blocks, string primitives and scaling, on DOS's own memory
// control blocks.
#include "doscalls/memory.h"
#include "platform/format.h"
#include "tests/dos/doscalls/checks.h"
#include "tests/dos/doscalls/far.h"
#include "tests/dos/doscalls/report.h"
#include "tests/unit/doscalls_cases.h"

namespace calls_test {
namespace {

using namespace doscalls;
using namespace tonark::doscalls_cases;

// Splits the 32-bit byte count into the low and high words FMALLOC takes: 65535 goes as 0xFFFF and
// 0.
FarPtr fmalloc(uint32_t size) {
  return FMALLOC(static_cast<uint16_t>(size), static_cast<uint16_t>(size >> 16));
}

// The paragraph count in the memory control block just before a block.
uint16_t block_paragraphs(uint16_t segment) {
  // The memory control block is one paragraph below the block, and its word at offset 3 holds the
  // block's size in paragraphs.
  return platform::machine::PEEKW({3, static_cast<uint16_t>(segment - 1)});
}

void block_sizes() {
  group("FMALLOC sizes");
  for (const Paragraphs& c : kBlockSizes) {
    char name[16];
    platform::text::format(name, sizeof name, "%lu", static_cast<unsigned long>(c.size));
    case_name(name);
    FarPtr block = fmalloc(c.size);
    // Without a block the remaining checks would read a control block at segment 0xFFFF, so the
    // case is skipped.
    if (!check(block.segment != 0, "a block")) continue;
    check_equal(block.offset, 0, "offset");
    check_equal(block_paragraphs(block.segment), static_cast<int32_t>(c.paragraphs), "paragraphs");
    check_equal(FFREE(0, block.segment), 0, "FFREE");
  }
}

void refused_sizes() {
  group("FMALLOC refused");
  // A zero-byte block shows where DOS places the next allocation; it is freed at once and serves
  // as the mark the refused sizes must leave unmoved.
  FarPtr before = fmalloc(0);
  FFREE(0, before.segment);
  for (uint32_t size : kRefusedSizes) {
    char name[16];
    platform::text::format(name, sizeof name, "%lX", static_cast<unsigned long>(size));
    case_name(name);
    FarPtr block = fmalloc(size);
    // A refused size must give a null far pointer, with both words zero.
    check(block.segment == 0 && block.offset == 0, "null");
  }
  case_name("nothing taken");
  FarPtr after = fmalloc(0);
  // The same segment coming back shows that no refused request kept any memory.
  check_equal(after.segment, before.segment, "the next block where it was");
  FFREE(0, after.segment);
}

void blocks_run_out() {
  group("FMALLOC runs out, FFREE");
  uint16_t segments[40];
  uint16_t count = 0;
  for (;;) {
    // Requests continue until DOS refuses, so memory is used up whether or not more than 40
    // segments were recorded.
    FarPtr block = fmalloc(65535);
    if (block.segment == 0) break;
    if (count < 40) segments[count++] = block.segment;
  }
  if (!check(count >= 3, "several 64 KiB blocks before memory ran out")) return;
  // With all memory taken, freeing the middle block leaves the only free region large enough for
  // 64 KiB, so the next request can land only there.
  const uint16_t middle = segments[count / 2];
  check_equal(FFREE(0x1234, middle), 0, "FREEL is not looked at");
  // DOS, unlike the host's model, accepts a block given back twice: its
  // memory control block stays valid.
  check_equal(fmalloc(65535).segment, middle, "the freed block is given again");
  // middle + 1 lies inside a block, where no memory control block starts, so FFREE answers -1.
  check_equal(FFREE(0, static_cast<uint16_t>(middle + 1)), -1, "no block starts there");
  for (uint16_t i = 0; i < count; ++i) FFREE(0, segments[i]);
}

void strings(uint16_t area) {
  group("FARCOMPARE");
  for (const Comparison& c : kComparisons) {
    case_name(c.a);
    FarPtr a = put_string({0, area}, c.a);
    FarPtr b = put_string({0x110, area}, c.b);
    check_equal(FARCOMPARE(a, b), c.expected, "difference");
  }

  group("FARCOP FARCAT FARLEN UCASE");
  FarPtr dest = {0x0240, area};
  FarPtr from = {0x0303, area};
  fill(dest, '#', 20);
  FARCOP(dest, put_string(from, "ab"));
  // The '#' at byte 3 shows that FARCOP writes the string and its terminator and nothing beyond.
  check(bytes_equal(dest, "ab\0#", 4), "copied with the terminator");
  FARCAT(dest, put_string(from, "z{`~\xE4"));
  check_equal(FARLEN(dest), 7, "length");
  UCASE(dest);
  check(bytes_equal(dest, "ABZ{`~\xE4\0#", 9), "upper case, other bytes kept");
  FARCAT(dest, put_string(from, ""));
  check(bytes_equal(dest, "ABZ{`~\xE4\0#", 9), "empty appended");

  group("string wraps in its segment");
  // The string starts two bytes before the segment's end; FARLEN must wrap its offset to 0 and
  // count a, b and c, giving 3.
  put_bytes({0xFFFE, area}, "ab", 2);
  put_bytes({0x0000, area}, "c\0", 2);
  check_equal(FARLEN({0xFFFE, area}), 3, "length across the wrap");

  group("FARMOV");
  FarPtr text = {0x0400, area};
  put_bytes(text, "ABCDEF", 6);
  // Overlapping move one byte up: the check expects a forward byte-by-byte copy, which repeats 'A'
  // into all four bytes and leaves 'F'.
  FARMOV(offset_by(text, 1), text, 4);
  check(bytes_equal(text, "AAAAAF", 6), "first byte to last");
  fill({0x0500, area}, 0, 1);
  FARMOV({0x0500, area}, text, 0);
  check(bytes_equal({0x0500, area}, "\0", 1), "nothing moved");

  group("MEMSTOSB");
  FarPtr row = {0x0600, area};
  put_bytes(row, "------", 6);
  // Only the low byte of the word, 0x41, is stored, so four 'A's are written and the two dashes
  // remain.
  MEMSTOSB(row, 0x1241, 4);
  check(bytes_equal(row, "AAAA--", 6), "low byte of VALUE");
  MEMSTOSB(row, 'x', 0);
  check(bytes_equal(row, "AAAA--", 6), "0 bytes set nothing");
}

void scaling() {
  group("SCALE");
  for (const Scaling& c : kScalings) {
    char name[24];
    platform::text::format(name, sizeof name, "%u*%u/%u", c.a, c.b, c.c);
    case_name(name);
    check_equal(SCALE(c.a, c.b, c.c), c.expected, "quotient");
  }
}

}  // namespace

void memory_checks() {
  block_sizes();
  refused_sizes();
  blocks_run_out();
  // A whole segment of scratch, so strings can wrap within it.
  const uint16_t area = scratch(0xFFFF);
  // The string checks need this segment, so they run only when scratch memory was granted.
  if (check(area != 0, "scratch memory")) {
    strings(area);
    free_scratch(area);
  }
  scaling();
}

}  // namespace calls_test
