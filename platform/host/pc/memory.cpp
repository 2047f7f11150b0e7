#include "platform/host/pc/memory.h"

#include "platform/host/pc/bios.h"

namespace host::pc {

namespace {

uint8_t* power_on_memory() {
  static uint8_t ram[kMemoryBytes];
  bios::install_vector_table(ram);
  return ram;
}

}  // namespace

// The vector table is in place from the first use, whether or not the
// machine was booted.
uint8_t* memory() {
  static uint8_t* const ram = power_on_memory();
  return ram;
}

}  // namespace host::pc
