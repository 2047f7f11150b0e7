// The DOS program's heap inside its own segment: blocks never overlap,
// a full heap fails cleanly, freed space is joined and used again, and a
// growing block (the catalogue's descriptions) keeps its bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/dos/near_heap.h"

namespace {

using dos_machine::NearHeap;

class NearHeapTest : public ::testing::Test {
 protected:
  void SetUp() override { heap.init(arena.data(), static_cast<uint16_t>(arena.size())); }

  bool inside_arena(const void* block, uint16_t size) const {
    const auto* p = static_cast<const uint8_t*>(block);
    return p >= arena.data() && p + size <= arena.data() + arena.size();
  }

  static void fill(void* block, uint16_t size, uint8_t value) {
    auto* p = static_cast<uint8_t*>(block);
    for (uint16_t i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(value + i);
  }

  static bool holds(const void* block, uint16_t size, uint8_t value) {
    const auto* p = static_cast<const uint8_t*>(block);
    for (uint16_t i = 0; i < size; ++i) {
      if (p[i] != static_cast<uint8_t>(value + i)) return false;
    }
    return true;
  }

  std::vector<uint8_t> arena = std::vector<uint8_t>(1024);
  NearHeap heap;
};

TEST_F(NearHeapTest, BlocksOfEverySizeKeepTheirOwnBytes) {
  // Given blocks of odd and even sizes, each filled with its own pattern
  const uint16_t sizes[] = {1, 2, 3, 41, 100, 7, 64};
  std::vector<void*> blocks;
  for (uint16_t i = 0; i < std::size(sizes); ++i) {
    void* block = heap.allocate(sizes[i]);
    ASSERT_NE(block, nullptr) << "size " << sizes[i];
    ASSERT_TRUE(inside_arena(block, sizes[i])) << "size " << sizes[i];
    fill(block, sizes[i], static_cast<uint8_t>(i * 40));
    blocks.push_back(block);
  }
  // Then no block wrote into another
  for (uint16_t i = 0; i < std::size(sizes); ++i) {
    EXPECT_TRUE(holds(blocks[i], sizes[i], static_cast<uint8_t>(i * 40))) << "size " << sizes[i];
  }
}

TEST_F(NearHeapTest, AFullHeapSaysNoAndKeepsWhatItHolds) {
  void* kept = heap.allocate(600);
  ASSERT_NE(kept, nullptr);
  fill(kept, 600, 9);
  EXPECT_EQ(heap.allocate(600), nullptr);
  EXPECT_EQ(heap.allocate(0), nullptr);  // no bytes asked, no block, as in DOS's library
  EXPECT_EQ(heap.allocate(0xFFFF), nullptr);
  EXPECT_TRUE(holds(kept, 600, 9));
}

TEST_F(NearHeapTest, FreedNeighboursJoinIntoOneLargerBlock) {
  // Given the heap filled with three blocks
  void* a = heap.allocate(300);
  void* b = heap.allocate(300);
  void* c = heap.allocate(300);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(heap.allocate(300), nullptr);
  fill(c, 300, 77);
  // When the first two are given back
  heap.release(a);
  heap.release(b);
  // Then their space serves one block larger than either
  void* joined = heap.allocate(550);
  ASSERT_NE(joined, nullptr);
  EXPECT_TRUE(inside_arena(joined, 550));
  fill(joined, 550, 1);
  EXPECT_TRUE(holds(c, 300, 77));
}

TEST_F(NearHeapTest, AGrowingBlockKeepsItsBytesWhetherItGrowsInPlaceOrMoves) {
  // The catalogue's pattern: a buffer grown by 41 bytes a driver, with the
  // dialog's save area taken and given back in between.
  void* list = heap.allocate(41);
  ASSERT_NE(list, nullptr);
  uint16_t size = 41;
  fill(list, size, 0);
  for (int driver = 1; driver < 12; ++driver) {
    void* other = driver % 3 == 0 ? heap.allocate(30) : nullptr;
    void* grown = heap.resize(list, static_cast<uint16_t>(size + 41));
    ASSERT_NE(grown, nullptr) << "driver " << driver;
    EXPECT_TRUE(holds(grown, size, 0)) << "driver " << driver;
    list = grown;
    size = static_cast<uint16_t>(size + 41);
    fill(list, size, 0);
    heap.release(other);
  }
}

TEST_F(NearHeapTest, AResizeThatCannotBeMetLeavesTheBlockAsItWas) {
  void* block = heap.allocate(400);
  void* neighbour = heap.allocate(400);
  ASSERT_NE(neighbour, nullptr);
  fill(block, 400, 5);
  EXPECT_EQ(heap.resize(block, 900), nullptr);
  EXPECT_TRUE(holds(block, 400, 5));
  // and it can still be shrunk, keeping its first bytes, and given back
  void* shrunk = heap.resize(block, 10);
  ASSERT_EQ(shrunk, block);
  EXPECT_TRUE(holds(shrunk, 10, 5));
  EXPECT_EQ(heap.resize(shrunk, 0), nullptr);
  heap.release(neighbour);
  EXPECT_EQ(heap.free_bytes(), arena.size());
}

}  // namespace
