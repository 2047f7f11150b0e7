// The PC hardware the core touches directly: I/O ports, the interrupt
// vector table, the CPU interrupt flag and hardware interrupt handlers, and
// far memory (segment:offset). On DOS these are the real things; on the
// host they are the emulated PC.
#pragma once
#include <cstdint>

namespace platform::machine {

struct FarPtr {
  uint16_t offset;
  uint16_t segment;
};

inline constexpr uint32_t linear(FarPtr p) {
  return (static_cast<uint32_t>(p.segment) << 4) + p.offset;
}

uint8_t INPORTB(uint16_t port);
void OUTPORTB(uint16_t port, uint8_t value);

void DISABLE();  // clear the interrupt flag
void ENABLE();   // set the interrupt flag

// One look of a busy-wait loop. A no-op on real hardware; on the emulated PC
// it is an instruction boundary at which a pending interrupt is taken.
void WAIT_LOOK();

// The port that I/O delays write to: the POST diagnostic port, which no
// device of a running PC answers.
inline constexpr uint16_t kDelayPort = 0x80;

// A short pause between two writes to a device that old boards need (the
// interval timer, for one): a write to kDelayPort, about 1 µs on the ISA
// bus. A look of a wait loop is no such pause: on real hardware it costs
// nothing.
inline void IO_DELAY() { OUTPORTB(kDelayPort, 0); }

// A hardware interrupt handler of the program. It runs with interrupts
// disabled and must send its own end-of-interrupt.
using InterruptHandler = void (*)();

// The address to put into a vector entry so that the interrupt reaches
// `handler`.
FarPtr HANDLER_ADDRESS(InterruptHandler handler);

// Far memory: bytes and little-endian words at segment:offset.
uint8_t PEEKB(FarPtr at);
void POKEB(FarPtr at, uint8_t value);
uint16_t PEEKW(FarPtr at);
void POKEW(FarPtr at, uint16_t value);

}  // namespace platform::machine
