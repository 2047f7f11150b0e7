// The screen memory seam of the host: cells as words (character in the low
// byte, attribute in the high byte) at B800:0000, runs of cells copied out
// and in, and moves within the screen that overlap either way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/screen_memory.h"
#include "tests/support/headless_test.h"

namespace {

namespace video = platform::video;

class VideoCells : public tonark::testing::HeadlessTest {};

TEST_F(VideoCells, AWordIsTheCharacterThenTheAttributeInScreenMemory) {
  video::write_cell(81, 0x1F41);  // column 2, row 2: 'A', white on blue
  EXPECT_EQ(ch(2, 2), 'A');
  EXPECT_EQ(attr(2, 2), 0x1F);
  EXPECT_EQ(video::screen_cells()[81 * 2], 0x41);
  EXPECT_EQ(video::read_cell(81), 0x1F41);
}

TEST_F(VideoCells, RunsOfCellsGoOutAndInAsCharacterAttributePairs) {
  const std::vector<uint8_t> in = {'X', 0x70, 'Y', 0x4F, 'Z', 0x07};
  video::write_cells(79, in.data(), 3);  // across the end of row 1
  EXPECT_EQ(ch(80, 1), 'X');
  EXPECT_EQ(attr(1, 2), 0x4F);
  std::vector<uint8_t> out(6);
  video::read_cells(79, out.data(), 3);
  EXPECT_EQ(out, in);
}

TEST_F(VideoCells, MovesThatOverlapKeepEveryCell) {
  struct Move {
    const char* name;
    uint16_t to;
    uint16_t from;
    const char* row;  // row 1, columns 1 to 12, afterwards
  };
  const Move moves[] = {
      {"forward, onto the cells it reads", 0, 2, "cdefghijklkl"},
      {"backward, onto the cells it reads", 2, 0, "ababcdefghij"},
  };
  for (const Move& m : moves) {
    host::headless::reset();
    const std::string letters = "abcdefghijkl";
    for (uint16_t i = 0; i < letters.size(); ++i) {
      video::write_cell(i, static_cast<uint16_t>(0x0700 | static_cast<uint8_t>(letters[i])));
    }
    video::move_cells(m.to, m.from, 10);
    EXPECT_EQ(row(1, 1, 12), m.row) << m.name;
  }
}

}  // namespace
