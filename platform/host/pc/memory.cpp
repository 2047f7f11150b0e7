#include "platform/host/pc/memory.h"

namespace host::pc {

uint8_t* memory() {
  static uint8_t ram[kMemoryBytes];
  return ram;
}

}  // namespace host::pc
