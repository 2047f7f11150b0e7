// FMALLOC and FFREE: DOS memory blocks, counted in 16-byte paragraphs.
#include "doscalls/memory.h"
#include "platform/doscalls_services.h"

namespace doscalls {

FarPtr FMALLOC(uint16_t SIZEL, uint16_t SIZEH) {
  uint32_t size = (static_cast<uint32_t>(SIZEH) << 16) | SIZEL;
  uint32_t paragraphs = (size >> 4) + 1;   // always a little more than asked for
  if (paragraphs > 0xFFFF) return {0, 0};  // 1 MB or more, or negative as signed
  uint16_t segment = platform::doscalls_services::ALLOCATE_MEMORY(static_cast<uint16_t>(paragraphs));
  return {0, segment};
}

int16_t FFREE(uint16_t /*FREEL*/, uint16_t FREEH) {
  return platform::doscalls_services::FREE_MEMORY(FREEH) == 0 ? 0 : -1;
}

}  // namespace doscalls
