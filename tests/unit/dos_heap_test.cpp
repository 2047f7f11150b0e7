// The heap with a limit: beyond it every allocation gives null, and blocks
// keep their bytes when they grow.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/dos_services.h"
#include "platform/host/program/heap.h"
#include "platform/machine.h"
#include "setup/memory.h"

namespace {

namespace dos = platform::dos;

class DosHeap : public ::testing::Test {
 protected:
  void SetUp() override { base_ = host::heap::in_use(); }
  void TearDown() override {
    host::heap::clear_limit();
    EXPECT_EQ(host::heap::in_use(), base_) << "a block was not given back";
  }
  size_t base_ = 0;
};

TEST_F(DosHeap, LimitRefusesWhatGoesBeyondIt) {
  host::heap::set_limit(base_ + 1000);
  void* first = dos::MALLOC(600);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(dos::MALLOC(600), nullptr);
  void* rest = dos::MALLOC(400);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(dos::FARMALLOC(1), nullptr);
  dos::FREE(first);
  void* again = dos::MALLOC(600);
  EXPECT_NE(again, nullptr);
  dos::FREE(again);
  dos::FREE(rest);
}

TEST_F(DosHeap, FarBlocksTakeThirtyTwoBitSizes) {
  host::heap::set_limit(base_ + 0xFE00 - 1);
  EXPECT_EQ(dos::FARMALLOC(0xFE00), nullptr);
  host::heap::clear_limit();
  auto* buffer = static_cast<uint8_t*>(dos::FARMALLOC(0xFE00));
  ASSERT_NE(buffer, nullptr);
  buffer[0xFE00 - 1] = 1;
  dos::FARFREE(buffer);
  auto* large = static_cast<uint8_t*>(dos::FARMALLOC(70000));  // more than 16 bits
  ASSERT_NE(large, nullptr);
  large[69999] = 1;
  EXPECT_EQ(host::heap::in_use(), base_ + 70000);
  dos::FARFREE(large);
}

// A far block is a DOS memory block of the PC: what the program writes
// through FARMALLOC's pointer is what far memory holds at FARADDRESS, and
// the DOS call library's pair (MEMALLOC, MEMFREE) is that block.
TEST_F(DosHeap, FarBlocksAreThePcsMemoryAtTheirFarAddress) {
  auto* block = static_cast<uint8_t*>(dos::FARMALLOC(40));
  ASSERT_NE(block, nullptr);
  block[17] = 0x5A;
  platform::machine::FarPtr at = dos::FARADDRESS(block);
  EXPECT_EQ(at.offset, 0);
  ASSERT_NE(at.segment, 0);
  EXPECT_EQ(platform::machine::PEEKB({17, at.segment}), 0x5A);
  EXPECT_EQ(dos::FARBLOCK(at), block);
  EXPECT_EQ(dos::FARBLOCK({1, at.segment}), nullptr);
  dos::FARFREE(block);
  EXPECT_EQ(dos::FARBLOCK(at), nullptr) << "given back";

  void* near = dos::MALLOC(40);
  EXPECT_EQ(dos::FARADDRESS(near).segment, 0) << "a near block has no far address";
  dos::FREE(near);

  platform::machine::FarPtr memory = setup::MEMALLOC(3);
  ASSERT_NE(memory.segment, 0);
  EXPECT_EQ(host::heap::in_use(), base_ + 3);
  setup::MEMFREE(memory);
  EXPECT_EQ(host::heap::in_use(), base_);
  platform::machine::FarPtr empty = setup::MEMALLOC(0);
  EXPECT_NE(empty.segment, 0) << "an empty file still loads";
  setup::MEMFREE(empty);
  EXPECT_EQ(setup::MEMALLOC(-1).segment, 0);
  host::heap::set_limit(base_ + 1);
  EXPECT_EQ(setup::MEMALLOC(2).segment, 0);
}

TEST_F(DosHeap, GrowingKeepsTheBytesAndFailureKeepsTheBlock) {
  host::heap::set_limit(base_ + 41 * 3);
  char* list = static_cast<char*>(dos::MALLOC(41));
  ASSERT_NE(list, nullptr);
  std::memset(list, 'a', 41);
  for (int drivers = 2; drivers <= 3; ++drivers) {
    char* grown = static_cast<char*>(dos::REALLOC(list, 41 * drivers));
    ASSERT_NE(grown, nullptr) << drivers;
    list = grown;
    std::memset(list + 41 * (drivers - 1), 'a' + drivers - 1, 41);
  }
  EXPECT_EQ(dos::REALLOC(list, 41 * 4), nullptr);  // beyond the limit
  EXPECT_EQ(list[0], 'a');                         // the old block is still whole
  EXPECT_EQ(list[41 * 2], 'c');
  EXPECT_EQ(dos::REALLOC(list, 0), nullptr);  // gives the block back
}

TEST_F(DosHeap, NearBlockMayBeFreedAsFarAndNothingIsNull) {
  void* save = dos::MALLOC(730);  // the disk-error dialog frees its save area with FARFREE
  ASSERT_NE(save, nullptr);
  dos::FARFREE(save);
  EXPECT_EQ(dos::MALLOC(0), nullptr);
  dos::FREE(nullptr);
  dos::FARFREE(nullptr);
  void* fresh = dos::REALLOC(nullptr, 41);
  EXPECT_NE(fresh, nullptr);
  dos::FREE(fresh);
}

TEST_F(DosHeap, BlocksFreedInAnyOrderAfterMoving) {
  std::vector<char*> blocks;
  for (int i = 0; i < 8; ++i) {
    blocks.push_back(static_cast<char*>(dos::MALLOC(100)));
    ASSERT_NE(blocks.back(), nullptr);
    std::memset(blocks.back(), 'a' + i, 100);
  }
  for (int i : {3, 0, 7}) {
    blocks[i] = static_cast<char*>(dos::REALLOC(blocks[i], 5000));  // likely moves
    ASSERT_NE(blocks[i], nullptr);
    EXPECT_EQ(blocks[i][99], 'a' + i);
  }
  EXPECT_EQ(host::heap::in_use(), base_ + 5 * 100 + 3 * 5000);
  for (int i : {4, 0, 7, 1, 6, 2, 5, 3}) dos::FREE(blocks[i]);
}

// A block the program keeps until it ends, as the catalogue keeps its list,
// belongs to the heap: the leak checker of the sanitizer build (which would
// change the exit status) must not count it.
TEST_F(DosHeap, KeptBlockIsNoLeak) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr uintptr_t kHide = 0x5A5A5A5A;
  uintptr_t hidden = reinterpret_cast<uintptr_t>(dos::MALLOC(426)) ^ kHide;
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
  dos::FREE(reinterpret_cast<void*>(hidden ^ kHide));
#else
  GTEST_SKIP() << "needs the sanitizer build";
#endif
}

}  // namespace
