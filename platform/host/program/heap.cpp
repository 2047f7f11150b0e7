// MALLOC, REALLOC, FREE, FARMALLOC and FARFREE over the host heap. Each block
// carries its size in front, so a limit can count the bytes in use. Near and
// far blocks are the same kind here: either free function takes either.
// Live blocks are chained to one list, as DOS keeps a program's memory until
// it ends: a block the program keeps to the end (the catalogue's list) is
// the heap's, not a leak.
#include "platform/host/program/heap.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/dos_services.h"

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

}  // namespace
}  // namespace host::heap

namespace platform::dos {

void* MALLOC(uint16_t size) { return host::heap::allocate(size); }
void* REALLOC(void* block, uint16_t size) { return host::heap::resize(block, size); }
void FREE(void* block) { host::heap::release(block); }
void* FARMALLOC(uint32_t size) { return host::heap::allocate(size); }
void FARFREE(void* block) { host::heap::release(block); }

}  // namespace platform::dos
