#include "setup/memory.h"

#include "platform/dos_services.h"

namespace setup {

// FARMALLOC gives null for no bytes; an empty file still loads, so a
// block of no bytes is the smallest one.
platform::machine::FarPtr MEMALLOC(int32_t siz) {
  if (siz < 0) return {0, 0};
  uint32_t bytes = siz == 0 ? 1 : static_cast<uint32_t>(siz);
  return platform::dos::FARADDRESS(platform::dos::FARMALLOC(bytes));
}

void MEMFREE(platform::machine::FarPtr memory) {
  platform::dos::FARFREE(platform::dos::FARBLOCK(memory));
}

}  // namespace setup
