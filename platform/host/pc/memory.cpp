#include "platform/host/pc/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "platform/host/pc/bios.h"

namespace host::pc {

namespace {

// Aligned to any usual page size, so that whole pages can be given back.
constexpr size_t kAlignment = 65536;

uint8_t* power_on_memory() {
  alignas(kAlignment) static uint8_t ram[kMemoryBytes];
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

// Pages handed back to the system read as zeros again, without a byte being
// written (and pages never used are not brought in at all); what is left
// over a whole page, or the whole when the pages cannot be handed back, is
// cleared by writing.
void clear_memory(uint32_t bytes) {
  uint8_t* ram = memory();
  long page = ::sysconf(_SC_PAGESIZE);
  size_t whole = 0;
  if (page > 0 && kAlignment % static_cast<size_t>(page) == 0) {
    whole = bytes - bytes % static_cast<size_t>(page);
    if (whole > 0 && ::madvise(ram, whole, MADV_DONTNEED) != 0) whole = 0;
  }
  std::memset(ram + whole, 0, bytes - whole);
}

}  // namespace host::pc
