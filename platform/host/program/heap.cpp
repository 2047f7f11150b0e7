// MALLOC, REALLOC and FREE over the host heap. Each block carries its size
// in front, so a limit can count the bytes in use. Live blocks are chained to
// one list, as DOS keeps a program's memory until it ends: a block the
// program keeps to the end (the catalogue's list) is the heap's, not a leak.
//
// FARMALLOC and FARFREE take DOS memory blocks of the emulated PC (48h and
// 49h), as on DOS: the pointer is the block's place in the PC's memory, so
// code that reaches far memory through machine.h (FARADDRESS) sees the same
// bytes. Their sizes count towards the same limit.
#include "platform/host/program/heap.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

#include "platform/dos_services.h"
#include "platform/doscalls_services.h"
#include "platform/host/pc/memory.h"

namespace host::heap {
namespace {

struct alignas(std::max_align_t) Header {
  Header* previous;
  Header* next;
  size_t size;
};

size_t limit = std::numeric_limits<size_t>::max();
size_t used = 0;
Header* blocks = nullptr;  // the live blocks, newest first

void link(Header* header) {
  header->previous = nullptr;
  header->next = blocks;
  if (blocks != nullptr) blocks->previous = header;
  blocks = header;
}

void unlink(Header* header) {
  if (header->previous != nullptr) {
    header->previous->next = header->next;
  } else {
    blocks = header->next;
  }
  if (header->next != nullptr) header->next->previous = header->previous;
}

Header* header_of(void* block) { return static_cast<Header*>(block) - 1; }

bool fits(size_t more) { return more <= limit && used <= limit - more; }

}  // namespace

void set_limit(size_t bytes) { limit = bytes; }
void clear_limit() { limit = std::numeric_limits<size_t>::max(); }
size_t in_use() { return used; }

namespace {

// A block of `size` bytes, or null when the heap (or its limit) is full. As
// in the DOS C library, a request for no bytes gives null.
void* allocate(size_t size) {
  if (size == 0 || !fits(size)) return nullptr;
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (header == nullptr) return nullptr;
  header->size = size;
  link(header);
  used += size;
  return header + 1;
}

void release(void* block) {
  if (block == nullptr) return;
  Header* header = header_of(block);
  unlink(header);
  used -= header->size;
  std::free(header);
}

// Grows or shrinks a block, keeping its bytes; null (and the block kept as
// it was) when there is no room.
void* resize(void* block, size_t size) {
  if (block == nullptr) return allocate(size);
  if (size == 0) {
    release(block);
    return nullptr;
  }
  Header* header = header_of(block);
  size_t old_size = header->size;
  if (size > old_size && !fits(size - old_size)) return nullptr;
  unlink(header);  // the block may move
  auto* moved = static_cast<Header*>(std::realloc(header, sizeof(Header) + size));
  if (moved == nullptr) {
    link(header);
    return nullptr;
  }
  link(moved);
  moved->size = size;
  used = used - old_size + size;
  return moved + 1;
}

constexpr uint32_t kParagraphBytes = 16;
constexpr uint32_t kLargestBlock = 0xFFFFu * kParagraphBytes;

// The far blocks handed out: segment -> bytes asked for.
std::map<uint16_t, size_t>& far_blocks() {
  static std::map<uint16_t, size_t> blocks;
  return blocks;
}

uint8_t* far_pointer(uint16_t segment) { return host::pc::memory() + segment * kParagraphBytes; }

// The segment of a far block of ours that starts at `block`, or 0.
uint16_t far_segment(const void* block) {
  const uint8_t* memory = host::pc::memory();
  const auto* byte = static_cast<const uint8_t*>(block);
  if (byte < memory || byte >= memory + host::pc::kMemoryBytes) return 0;
  size_t linear = static_cast<size_t>(byte - memory);
  if (linear % kParagraphBytes != 0) return 0;
  auto segment = static_cast<uint16_t>(linear / kParagraphBytes);
  return far_blocks().count(segment) != 0 ? segment : 0;
}

void forget_far(uint16_t segment) {
  auto block = far_blocks().find(segment);
  if (block == far_blocks().end()) return;
  used -= block->second;
  far_blocks().erase(block);
}

void* far_allocate(uint32_t size) {
  if (size == 0 || size > kLargestBlock || !fits(size)) return nullptr;
  auto paragraphs = static_cast<uint16_t>((size + kParagraphBytes - 1) / kParagraphBytes);
  uint16_t segment = platform::doscalls_services::ALLOCATE_MEMORY(paragraphs);
  if (segment == 0) return nullptr;
  forget_far(segment);  // a block of a machine since re-powered
  far_blocks()[segment] = size;
  used += size;
  return far_pointer(segment);
}

// A block of ours goes back to the machine; anything else is a near block.
void far_release(void* block) {
  uint16_t segment = far_segment(block);
  if (segment == 0) {
    release(block);
    return;
  }
  forget_far(segment);
  // -1 only when the machine was re-powered since and holds no such block:
  // nothing is left to give back.
  (void)platform::doscalls_services::FREE_MEMORY(segment);
}

}  // namespace
}  // namespace host::heap

namespace platform::dos {

void* MALLOC(uint16_t size) { return host::heap::allocate(size); }
void* REALLOC(void* block, uint16_t size) { return host::heap::resize(block, size); }
void FREE(void* block) { host::heap::release(block); }
void* FARMALLOC(uint32_t size) { return host::heap::far_allocate(size); }
void FARFREE(void* block) { host::heap::far_release(block); }

machine::FarPtr FARADDRESS(const void* block) {
  return {0, host::heap::far_segment(block)};
}

void* FARBLOCK(machine::FarPtr at) {
  if (at.offset != 0 || host::heap::far_segment(host::heap::far_pointer(at.segment)) == 0) {
    return nullptr;
  }
  return host::heap::far_pointer(at.segment);
}

}  // namespace platform::dos
