// MALLOC, REALLOC and FREE inside the program's segment (between the BSS and
// the stack); FARMALLOC and FARFREE as DOS memory blocks (48h, 49h).
//
// A far block lies outside the program's segment, where no near pointer
// reaches: FARMALLOC hands out the address of its entry in a small table of
// far blocks instead, which the handle transfers (READ_HANDLE,
// WRITE_HANDLE) and FARFREE recognise. The core never reads such a block
// through the pointer; it only moves file data through it.
#include "platform/dos/heap.h"

#include "platform/dos_services.h"
#include "platform/dos/critical.h"
#include "platform/dos/near_heap.h"
#include "platform/dos/registers.h"

// The heap's range in the segment (linker script).
extern "C" uint8_t __heap_start[];
extern "C" uint8_t __heap_end[];

namespace dos_machine {
namespace {

NearHeap heap;
bool heap_ready = false;

NearHeap& near_heap() {
  if (!heap_ready) {
    heap.init(__heap_start, static_cast<uint16_t>(__heap_end - __heap_start));
    heap_ready = true;
  }
  return heap;
}

constexpr int kFarBlocks = 4;
FarBlock far_blocks[kFarBlocks];

constexpr uint32_t kParagraphBytes = 16;

}  // namespace

const FarBlock* far_block(const void* block) {
  for (const FarBlock& entry : far_blocks) {
    if (block == &entry) return entry.segment != 0 ? &entry : nullptr;
  }
  return nullptr;
}

uint16_t near_heap_free_bytes() { return near_heap().free_bytes(); }

void free_segment(uint16_t segment) {
  uint16_t ax = 0x4900;
  asm volatile("push %%es\n\tmovw %w1, %%es\n\tint $0x21\n\tpop %%es"
               : "+a"(ax)
               : "r"(segment)
               : "cc", "memory");
  after_dos_call();
}

}  // namespace dos_machine

namespace platform::dos {

using dos_machine::far_blocks;

void* MALLOC(uint16_t size) { return dos_machine::near_heap().allocate(size); }
void* REALLOC(void* block, uint16_t size) { return dos_machine::near_heap().resize(block, size); }
void FREE(void* block) { dos_machine::near_heap().release(block); }

void* FARMALLOC(uint32_t size) {
  constexpr uint32_t kLargestBlock = 0xFFFFul * dos_machine::kParagraphBytes;
  if (size == 0 || size > kLargestBlock) return nullptr;
  const uint32_t paragraphs = (size + dos_machine::kParagraphBytes - 1) >> 4;
  for (dos_machine::FarBlock& entry : far_blocks) {
    if (entry.segment != 0) continue;
    dos_machine::Registers r;
    r.ax = 0x4800;
    r.bx = static_cast<uint16_t>(paragraphs);
    if (dos_machine::int21_then_check(r)) return nullptr;
    entry.segment = r.ax;
    return &entry;
  }
  return nullptr;
}

machine::FarPtr FARADDRESS(const void* block) {
  const dos_machine::FarBlock* far = dos_machine::far_block(block);
  if (far == nullptr) return {0, 0};
  return {0, far->segment};
}

void* FARBLOCK(machine::FarPtr at) {
  if (at.offset != 0 || at.segment == 0) return nullptr;
  for (dos_machine::FarBlock& entry : far_blocks) {
    if (entry.segment == at.segment) return &entry;
  }
  return nullptr;
}

// Either kind of block: the disk-error dialog gives its near save area back
// through here.
void FARFREE(void* block) {
  for (dos_machine::FarBlock& entry : far_blocks) {
    if (block != &entry) continue;
    if (entry.segment != 0) dos_machine::free_segment(entry.segment);
    entry.segment = 0;
    return;
  }
  FREE(block);
}

}  // namespace platform::dos
