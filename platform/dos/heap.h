// The DOS machine's view of the heap's blocks.
#pragma once
#include <cstdint>

namespace dos_machine {

// A DOS memory block from FARMALLOC: data at segment:0000.
struct FarBlock {
  uint16_t segment;
};

// The far block that `block` (a pointer from FARMALLOC) stands for, or null
// when it is an ordinary near pointer.
const FarBlock* far_block(const void* block);

// 49h: gives a DOS memory block back.
void free_segment(uint16_t segment);

uint16_t near_heap_free_bytes();

}  // namespace dos_machine
