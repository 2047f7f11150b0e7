/*
 * Copies bytes between host buffers and the emulated PC's memory, starting at a far pointer's
 * wrapped linear address and continuing at address 0 past the end.
 */
#include "platform/host/program/farcopy.h"

#include <algorithm>
#include <cstring>

#include "platform/host/pc/memory.h"

namespace host::program {

void copy_to_far(platform::machine::FarPtr to, const uint8_t* from, size_t count) {
  uint32_t at = pc::wrap(platform::machine::linear(to));
  while (count > 0) {
    // A piece stops at the end of memory; the next piece starts at address 0.
    size_t piece = std::min<size_t>(count, pc::kMemoryBytes - at);
    std::memcpy(pc::memory() + at, from, piece);
    from += piece;
    count -= piece;
    at = 0;
  }
}

void copy_from_far(uint8_t* to, platform::machine::FarPtr from, size_t count) {
  uint32_t at = pc::wrap(platform::machine::linear(from));
  while (count > 0) {
    size_t piece = std::min<size_t>(count, pc::kMemoryBytes - at);
    std::memcpy(to, pc::memory() + at, piece);
    to += piece;
    count -= piece;
    at = 0;
  }
}

}  // namespace host::program
