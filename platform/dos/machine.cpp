// The PC hardware of DOS: real ports, the real interrupt flag and far
// memory through a segment register.
#include "platform/machine.h"

#include "platform/dos/far.h"

namespace platform::machine {

uint8_t INPORTB(uint16_t port) {
  uint8_t value;
  asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(port) : "memory");
  return value;
}

void OUTPORTB(uint16_t port, uint8_t value) {
  asm volatile("outb %0, %w1" : : "a"(value), "Nd"(port) : "memory");
}

void DISABLE() { asm volatile("cli" : : : "memory"); }
void ENABLE() { asm volatile("sti" : : : "memory"); }

// Real hardware takes its interrupts between any two instructions.
void WAIT_LOOK() {}

uint8_t PEEKB(FarPtr at) { return dos_machine::far_read8(at.segment, at.offset); }
void POKEB(FarPtr at, uint8_t value) { dos_machine::far_write8(at.segment, at.offset, value); }

namespace {

// The byte after segment:FFFF, which a word access must not reach across:
// the processor faults on a word at offset FFFF.
FarPtr next_byte(FarPtr at) {
  if (at.offset != 0xFFFF) return FarPtr{static_cast<uint16_t>(at.offset + 1), at.segment};
  return FarPtr{0, static_cast<uint16_t>(at.segment + 0x1000)};
}

}  // namespace

uint16_t PEEKW(FarPtr at) {
  if (at.offset != 0xFFFF) return dos_machine::far_read16(at.segment, at.offset);
  return static_cast<uint16_t>(PEEKB(at) | PEEKB(next_byte(at)) << 8);
}

void POKEW(FarPtr at, uint16_t value) {
  if (at.offset != 0xFFFF) {
    dos_machine::far_write16(at.segment, at.offset, value);
    return;
  }
  POKEB(at, static_cast<uint8_t>(value));
  POKEB(next_byte(at), static_cast<uint8_t>(value >> 8));
}

}  // namespace platform::machine
