// The DSP port primitives: reset the DSP and move bytes to and from it, every
// wait counted in status reads. They work on the base address under test.
#pragma once
#include <cstdint>

namespace detect {

// The base address under test; after a successful detection, the one found.
// The probe's interrupt handler reads it too.
extern uint16_t IO_ADDX;

// The DSP's ports, as offsets from IO_ADDX.
inline constexpr uint16_t kResetPort = 0x06;       // write: 1 asserts reset, 0 releases it
inline constexpr uint16_t kReadDataPort = 0x0A;    // read: the byte the DSP has ready
inline constexpr uint16_t kWritePort = 0x0C;       // write: command or data; read: bit 7 busy
inline constexpr uint16_t kReadStatusPort = 0x0E;  // read: bit 7 a byte is ready; acknowledges

// Step status of RESET_DSP.
inline constexpr int16_t kResetPassed = 0;
inline constexpr int16_t kResetFailed = 2;

// A byte from the DSP, or a time-out.
struct DspRead {
  bool timed_out;
  uint8_t value;  // valid when not timed out
};

// Writes `value` to `port` after waiting up to 65,534 status reads for the
// DSP to be ready; the byte is written even when it never was.
void WRITE_DSP(uint16_t port, uint8_t value);
// Writes `value` only when a status read shows the DSP ready within 512;
// true when it timed out (nothing written).
bool WRITE_DSP_TIME(uint16_t port, uint8_t value);
// The byte the DSP has ready, waiting up to 512 status reads.
DspRead READ_DSP_TIME();
// The same wait as READ_DSP_TIME (see dsp.cpp).
DspRead READ_DSP();
// Resets the DSP: kResetPassed when it answered 0xAA, kResetFailed if not.
int16_t RESET_DSP();

}  // namespace detect
