#include "detect/dsp.h"

#include "platform/machine.h"

namespace detect {

using platform::machine::INPORTB;
using platform::machine::OUTPORTB;

uint16_t IO_ADDX = 0;

namespace {

constexpr uint8_t kBusyOrReady = 0x80;  // bit 7 of both status ports
constexpr uint8_t kResetAnswer = 0xAA;

constexpr uint16_t kWriteWaitReads = 0xFFFF;  // decremented before each read: 65,534 reads
constexpr uint16_t kTimeoutReads = 512;
constexpr int kResetDelayReads = 20;
constexpr int kResetAttempts = 32;

}  // namespace

void WRITE_DSP(uint16_t port, uint8_t value) {
  for (uint16_t left = kWriteWaitReads; --left != 0;) {
    if ((INPORTB(port) & kBusyOrReady) == 0) break;
  }
  OUTPORTB(port, value);
}

bool WRITE_DSP_TIME(uint16_t port, uint8_t value) {
  for (uint16_t reads = 0; reads < kTimeoutReads; ++reads) {
    if ((INPORTB(port) & kBusyOrReady) == 0) {
      OUTPORTB(port, value);
      return false;
    }
  }
  return true;
}

DspRead READ_DSP_TIME() {
  for (uint16_t reads = 0; reads < kTimeoutReads; ++reads) {
    if (INPORTB(static_cast<uint16_t>(IO_ADDX + kReadStatusPort)) & kBusyOrReady) {
      return {false, INPORTB(static_cast<uint16_t>(IO_ADDX + kReadDataPort))};
    }
  }
  return {true, 0};
}

// Bounded like the timed read: a DSP that passed the reset but never sends
// its version bytes would otherwise keep the program waiting for ever.
DspRead READ_DSP() { return READ_DSP_TIME(); }

int16_t RESET_DSP() {
  const uint16_t reset_port = static_cast<uint16_t>(IO_ADDX + kResetPort);
  OUTPORTB(reset_port, 0x01);
  for (int delay = 0; delay < kResetDelayReads; ++delay) (void)INPORTB(reset_port);
  OUTPORTB(reset_port, 0x00);
  for (int attempt = 0; attempt < kResetAttempts; ++attempt) {
    const DspRead answer = READ_DSP_TIME();
    if (!answer.timed_out && answer.value == kResetAnswer) return kResetPassed;
  }
  return kResetFailed;
}

}  // namespace detect
