// The program's hardware interrupt handlers on DOS: each handler gets one of
// the assembly entries of interrupts.S, and its vector entry points there.
#include "platform/dos_services.h"
#include "platform/machine.h"

extern "C" {
extern const char interrupt_stubs[];
void interrupt_dispatch(uint32_t slot);
}

namespace platform::machine {
namespace {

// As interrupts.S lays its entries out.
constexpr uint16_t kSlots = 8;
constexpr uint16_t kStubBytes = 8;

// Written only while no vector leads to the slot yet; read in interrupt
// context.
InterruptHandler volatile slots[kSlots] = {};

uint16_t code_segment() {
  uint16_t segment;
  asm("mov %%cs, %0" : "=r"(segment));
  return segment;
}

FarPtr entry_of(uint16_t slot) {
  const auto first = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(interrupt_stubs));
  return {static_cast<uint16_t>(first + slot * kStubBytes), code_segment()};
}

}  // namespace

// The same handler keeps its entry; a new one takes the next free entry.
FarPtr HANDLER_ADDRESS(InterruptHandler handler) {
  for (uint16_t slot = 0; slot < kSlots; ++slot) {
    if (slots[slot] == handler) return entry_of(slot);
    if (slots[slot] == nullptr) {
      slots[slot] = handler;
      return entry_of(slot);
    }
  }
  // A vector must never point at an entry that runs another handler.
  platform::dos::STDERR_WRITE("Too many interrupt handlers.\r\n");
  platform::dos::EXIT(1);
}

}  // namespace platform::machine

// Entered from interrupts.S on the program's own stack, interrupts disabled.
void interrupt_dispatch(uint32_t slot) {
  using platform::machine::slots;
  if (slot >= platform::machine::kSlots) return;
  if (platform::machine::InterruptHandler handler = slots[slot]) handler();
}
