// Memory of the emulated PC at power-on: conventional memory holds nothing
// but the BIOS vector table, whatever a previous run left in it; the screen
// memory keeps what it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/host/pc/board.h"
#include "platform/host/pc/memory.h"

namespace {

using host::pc::memory;

constexpr uint32_t kVectorTableBytes = 1024;
constexpr uint32_t kConventionalBytes = 0xA0000;

TEST(PcMemory, PowerOnClearsConventionalMemoryAndKeepsTheScreen) {
  host::pc::power_on({});
  const std::vector<uint8_t> table(memory(), memory() + kVectorTableBytes);

  // Given bytes left all over conventional memory by a previous run: in the
  // vector table, across page boundaries, in its last byte, and on the screen,
  for (uint32_t address : {0x0u, 0x3FFu, 0x400u, 0xFFFu, 0x1000u, 0x12345u, 0x9FFFFu}) {
    memory()[address] = 0xA5;
  }
  std::memset(memory() + 0x20000, 0x5A, 0x30001);  // many whole pages and a piece
  memory()[host::pc::kScreenAddress] = 'X';

  // when the PC is powered on again,
  host::pc::power_on({});

  // then conventional memory holds the vector table and zeros, the screen its text.
  EXPECT_EQ(std::vector<uint8_t>(memory(), memory() + kVectorTableBytes), table);
  uint32_t first_left = 0;
  for (uint32_t address = kVectorTableBytes; address < kConventionalBytes; ++address) {
    if (memory()[address] != 0) {
      first_left = address;
      break;
    }
  }
  EXPECT_EQ(first_left, 0u) << "a byte left at " << std::hex << first_left;
  EXPECT_EQ(memory()[host::pc::kScreenAddress], 'X');
}

// Whole pages and pieces of pages alike: zeros up to the end, nothing beyond.
TEST(PcMemory, ClearingStopsAtItsEnd) {
  for (uint32_t bytes : {1u, 4095u, 4096u, 4097u, 0x9FFFFu, 0xA0000u}) {
    std::memset(memory(), 0x77, bytes + 2);
    host::pc::clear_memory(bytes);
    uint8_t* end = memory() + bytes;
    EXPECT_EQ(std::find_if(memory(), end, [](uint8_t b) { return b != 0; }), end) << bytes;
    EXPECT_EQ(end[0], 0x77) << bytes;
    EXPECT_EQ(end[1], 0x77) << bytes;
  }
  host::pc::power_on({});
}

}  // namespace
