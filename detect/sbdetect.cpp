/*
 * Tries six base addresses in order, running reset, identification, version and interrupt checks
 * on each and stopping at the first that fails. IO_ADDX is shared with the DSP primitives and the
 * probe, which read it as the base under test. The first base that passes is stored with the IRQ
 * its interrupt arrived on, so a card on IRQ 9 reports 2.
 */
#include "detect/sbdetect.h"

#include "detect/dsp.h"
#include "detect/probe.h"

namespace detect {

namespace {

// Candidate base addresses, in the order tried.
constexpr uint16_t PORTPOSSIBILITIES[6] = {0x220, 0x210, 0x230, 0x240, 0x250, 0x260};

constexpr uint8_t kIdentify = 0xE0;
constexpr uint8_t kIdentifyTestByte = 0xAA;
constexpr uint8_t kIdentifyAnswer = 0x55;  // the complement of the test byte
constexpr uint8_t kGetVersion = 0xE1;
// The major byte is high and the minor byte low: 1.1 gives 0x0101 and passes, while 1.0 gives
// 0x0100 and fails.
constexpr uint16_t kLowestVersion = 0x0101;

constexpr int16_t kPassed = 0;
constexpr int16_t kIdentificationFailed = 2;
constexpr int16_t kVersionFailed = 1;

uint16_t WRITE_PORT() { return static_cast<uint16_t>(IO_ADDX + kWritePort); }

int16_t VERIFY_IO_CHK() {
  // A true result from WRITE_DSP_TIME is a time-out, so either byte failing to go in fails
  // identification.
  if (WRITE_DSP_TIME(WRITE_PORT(), kIdentify)) return kIdentificationFailed;
  if (WRITE_DSP_TIME(WRITE_PORT(), kIdentifyTestByte)) return kIdentificationFailed;
  const DspRead answer = READ_DSP_TIME();
  if (answer.timed_out || answer.value != kIdentifyAnswer) return kIdentificationFailed;
  return kPassed;
}

int16_t CHK_DSP_VERSION() {
  WRITE_DSP(WRITE_PORT(), kGetVersion);
  const DspRead major = READ_DSP();
  if (major.timed_out) return kVersionFailed;
  const DspRead minor = READ_DSP();
  if (minor.timed_out) return kVersionFailed;
  const uint16_t version = static_cast<uint16_t>(major.value << 8 | minor.value);
  return version >= kLowestVersion ? kPassed : kVersionFailed;
}

// The order matters: vectors and controller masks are changed only for a base whose DSP has
// already answered the three port checks.
bool CANDIDATE_PASSES() {
  return RESET_DSP() == kResetPassed && VERIFY_IO_CHK() == kPassed &&
         CHK_DSP_VERSION() == kPassed && VERIFY_INTR() == kInterruptSeen;
}

}  // namespace

int16_t DETECTBLASTER(int16_t* BASEADR, int16_t* IRQ) {
  for (uint16_t base : PORTPOSSIBILITIES) {
    IO_ADDX = base;
    // When no base passes, IO_ADDX keeps the last one tried and both outputs stay untouched.
    if (CANDIDATE_PASSES()) {
      *BASEADR = static_cast<int16_t>(IO_ADDX);
      *IRQ = static_cast<int16_t>(INTR_NUM);
      return 1;
    }
  }
  return 0;
}

}  // namespace detect
