// The DOS call library's memory blocks, string primitives and scaling.
#include <string>

#include "doscalls/memory.h"
#include "platform/host/program/program.h"
#include "tests/unit/doscalls_cases.h"
#include "tests/unit/doscalls_fixture.h"

namespace {

using namespace doscalls;
using namespace tonark::doscalls_cases;
using namespace std::string_literals;
using tonark::testing::DosCallsTest;

constexpr uint32_t kFreeParagraphs =
    host::program::kMemoryEndSegment - host::program::kFreeMemorySegment;

class Memory : public DosCallsTest {
 protected:
  static FarPtr fmalloc(uint32_t size) {
    return FMALLOC(static_cast<uint16_t>(size), static_cast<uint16_t>(size >> 16));
  }
};

// The next block goes right after the previous one, so the distance between
// their segments is the first block's paragraph count.
TEST_F(Memory, FmallocAsksForSizeOverSixteenPlusOneParagraphs) {
  for (const Paragraphs& c : kBlockSizes) {
    SCOPED_TRACE(c.size);
    FarPtr block = fmalloc(c.size);
    FarPtr next = fmalloc(0);
    ASSERT_NE(block.segment, 0);
    EXPECT_EQ(block.offset, 0);
    EXPECT_GE(block.segment, host::program::kFreeMemorySegment);
    EXPECT_EQ(next.segment - block.segment, c.paragraphs);
    EXPECT_EQ(FFREE(0, block.segment), 0);
    EXPECT_EQ(FFREE(0, next.segment), 0);
  }
}

// Counts that do not fit 16 bits are refused, not cut down to a small
// block that would then seem to hold the size asked for.
TEST_F(Memory, FmallocRefusesCountsBeyondSixteenBits) {
  for (uint32_t size : kRefusedSizes) {
    SCOPED_TRACE(size);
    FarPtr block = fmalloc(size);
    EXPECT_EQ(block.segment, 0);
    EXPECT_EQ(block.offset, 0);
  }
  // Nothing was taken: all free memory is still one block.
  EXPECT_NE(fmalloc((kFreeParagraphs - 1) * 16).segment, 0);
}

TEST_F(Memory, BlocksRunOutWhenConventionalMemoryIsFullAndComeBackWhenFreed) {
  std::vector<uint16_t> segments;
  for (;;) {
    FarPtr block = fmalloc(65535);  // 4096 paragraphs
    if (block.segment == 0) break;
    segments.push_back(block.segment);
    ASSERT_LE(block.segment + 4096u, host::program::kMemoryEndSegment);
  }
  EXPECT_EQ(segments.size(), kFreeParagraphs / 4096);
  uint16_t middle = segments[segments.size() / 2];
  EXPECT_EQ(FFREE(0x1234, middle), 0);  // FREEL is not looked at
  EXPECT_EQ(FFREE(0, middle), -1);      // given back already
  EXPECT_EQ(fmalloc(65535).segment, middle);
  EXPECT_EQ(FFREE(0, static_cast<uint16_t>(middle + 1)), -1);  // no block starts there
}

TEST_F(Memory, FarcompareGivesTheDifferenceOfTheFirstDifferingBytes) {
  for (const Comparison& c : kComparisons) {
    SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
    EXPECT_EQ(FARCOMPARE(put_string({0, 0x2000}, c.a), put_string({0x10, 0x2100}, c.b)),
              c.expected);
  }
}

TEST_F(Memory, StringsAreCopiedJoinedMeasuredAndUpperCased) {
  FarPtr dest = {0x0040, 0x2000};
  FarPtr from = {0x0003, 0x2100};
  put_bytes(dest, std::string(20, '#'));
  FARCOP(dest, put_string(from, "ab"));
  EXPECT_EQ(bytes_at(dest, 4), "ab\0#"s);
  FARCAT(dest, put_string(from, "z{`~\xE4"));
  EXPECT_EQ(FARLEN(dest), 7);
  UCASE(dest);
  EXPECT_EQ(bytes_at(dest, 9), "ABZ{`~\xE4\0#"s);
  FARCAT(dest, put_string(from, ""));
  EXPECT_EQ(bytes_at(dest, 9), "ABZ{`~\xE4\0#"s);
}

// Like the CPU's string instructions, a string runs on within its segment.
TEST_F(Memory, AStringWrapsWithinItsSegment) {
  put_bytes({0xFFFE, 0x3000}, "ab");
  put_bytes({0x0000, 0x3000}, "c\0"s);
  EXPECT_EQ(FARLEN({0xFFFE, 0x3000}), 3);
  EXPECT_EQ(bytes_at({0, 0x4000}, 1), "\0"s);  // the next segment was not looked at
}

TEST_F(Memory, FarmovCopiesFromTheFirstByteToTheLast) {
  FarPtr text = {0x0100, 0x2000};
  put_bytes(text, "ABCDEF");
  FARMOV({0x0101, 0x2000}, text, 4);  // overlapping: the first byte runs on
  EXPECT_EQ(bytes_at(text, 6), "AAAAAF");
  FARMOV({0x0200, 0x2000}, text, 0);
  EXPECT_EQ(bytes_at({0x0200, 0x2000}, 1), "\0"s);
}

TEST_F(Memory, MemstosbSetsTheLowByteOfValue) {
  FarPtr area = {0x0100, 0x2000};
  put_bytes(area, "------");
  MEMSTOSB(area, 0x1241, 4);
  EXPECT_EQ(bytes_at(area, 6), "AAAA--");
  MEMSTOSB(area, 'x', 0);
  EXPECT_EQ(bytes_at(area, 6), "AAAA--");
}

TEST_F(Memory, ScaleHoldsTheProductInThirtyTwoBits) {
  for (const Scaling& c : kScalings) {
    SCOPED_TRACE(testing::Message() << c.a << " * " << c.b << " / " << c.c);
    EXPECT_EQ(SCALE(c.a, c.b, c.c), c.expected);
  }
}

}  // namespace
