#include "platform/host/pc/cpu.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host/pc/bios.h"
#include "platform/host/pc/board.h"
#include "platform/host/pc/handlers.h"
#include "platform/host/pc/memory.h"

namespace host::pc {

namespace {

platform::machine::FarPtr vector_entry(uint8_t vector) {
  const uint8_t* table = memory() + vector * 4;
  return {static_cast<uint16_t>(table[0] | table[1] << 8),
          static_cast<uint16_t>(table[2] | table[3] << 8)};
}

}  // namespace

void Cpu::boundary() {
  while (interrupt_flag_) {
    const std::optional<uint8_t> vector = board_.pics().acknowledge();
    if (!vector) return;
    ++interrupts_taken_;
    software_interrupt(*vector);
  }
}

// The flags are pushed and the interrupt flag cleared on entry; the return
// from interrupt puts the flags back.
void Cpu::software_interrupt(uint8_t vector) {
  const bool saved_flag = interrupt_flag_;
  interrupt_flag_ = false;
  run_vector(vector);
  interrupt_flag_ = saved_flag;
}

void Cpu::run_vector(uint8_t vector) {
  const platform::machine::FarPtr entry = vector_entry(vector);
  if (auto handler = handlers::at(platform::machine::linear(entry))) {
    handler();
  } else if (auto bios_vector = bios::default_of(entry)) {
    bios::run_default(board_, *bios_vector);
  } else {
    // On a PC the processor would jump into whatever is there.
    std::fprintf(stderr, "emulated PC: interrupt 0x%02X leads to %04X:%04X, where no code is\n",
                 vector, entry.segment, entry.offset);
    std::abort();
  }
}

}  // namespace host::pc
