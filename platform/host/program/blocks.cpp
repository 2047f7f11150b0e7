// DOS functions 48h and 49h. The blocks are kept on the host side; no memory
// control blocks are written into the emulated memory.
#include "platform/host/program/blocks.h"

#include <map>

#include "platform/doscalls_services.h"
#include "platform/dos_services.h"
#include "platform/host/program/program.h"
#include "platform/host/program/farcopy.h"
#include "platform/host/files/errors.h"

namespace host::program {
namespace {

constexpr int16_t kInvalidBlock = 9;

struct Arena {
  uint32_t first = kFreeMemorySegment;
  uint32_t end = kMemoryEndSegment;
  std::map<uint32_t, uint32_t> blocks;  // segment -> paragraphs
};

Arena& arena() {
  static Arena memory;
  return memory;
}

// The lowest segment where `paragraphs` fit between the blocks, or 0.
uint32_t first_fit(uint32_t paragraphs) {
  uint32_t candidate = arena().first;
  for (const auto& [segment, size] : arena().blocks) {
    if (segment - candidate >= paragraphs) break;
    candidate = segment + size;
  }
  return arena().end - candidate >= paragraphs ? candidate : 0;
}

}  // namespace

void reset_blocks(uint16_t first, uint16_t end) {
  arena().first = first;
  arena().end = end;
  arena().blocks.clear();
}

}  // namespace host::program

namespace platform::doscalls_services {

uint16_t ALLOCATE_MEMORY(uint16_t paragraphs) {
  host::program::ensure_started();
  uint32_t segment = paragraphs == 0 ? 0 : host::program::first_fit(paragraphs);
  if (segment == 0) {
    host::files::fail_with(platform::dos::kErrorOutOfMemory);
    return 0;
  }
  host::program::arena().blocks[segment] = paragraphs;
  return static_cast<uint16_t>(segment);
}

int16_t FREE_MEMORY(uint16_t segment) {
  host::program::ensure_started();
  auto& blocks = host::program::arena().blocks;
  auto block = blocks.find(segment);
  if (block == blocks.end()) return host::files::fail_with(host::program::kInvalidBlock);
  blocks.erase(block);
  return 0;
}

}  // namespace platform::doscalls_services
