#include "detect/clock.h"

#include "platform/machine.h"

namespace detect {

using namespace platform::machine;

namespace {

constexpr uint16_t kTimerControl = 0x43;
constexpr uint16_t kTimerData0 = 0x40;
constexpr uint8_t kLatchChannel0 = 0x00;
constexpr uint32_t kFullCount = 65536;
constexpr FarPtr kBiosTicks = {0x006C, 0x0040};  // low word of the tick count

uint16_t BIOS_TICKS() { return PEEKW(kBiosTicks); }

}  // namespace

// With interrupts disabled for the three accesses, so that no handler that
// reads the timer too can come between the latch and its two bytes.
uint32_t READ_TIMER() {
  DISABLE();
  OUTPORTB(kTimerControl, kLatchChannel0);
  const uint8_t low = INPORTB(kTimerData0);
  const uint8_t high = INPORTB(kTimerData0);
  ENABLE();
  const uint32_t count = static_cast<uint32_t>(high << 8 | low);
  return count == 0 ? kFullCount : count;
}

WaitClock START_CLOCK() { return {READ_TIMER(), 0, BIOS_TICKS()}; }

// The count runs down and starts again from the divisor twice per period
// (54.9 ms with the BIOS's divisor). A count above the last one read means
// it started again in between: only the part down to 0 is counted, which
// can only make the wait longer, never shorter. Reads come far more often
// than once per half period, so little is lost. A timer programmed to count
// by 1 (mode 2) makes the wait twice as long, no shorter either.
bool TIME_IS_UP(WaitClock& clock) {
  const uint32_t count = READ_TIMER();
  clock.elapsed += count <= clock.last_count ? clock.last_count - count : clock.last_count;
  clock.last_count = count;
  if (clock.elapsed >= kWaitCount) return true;
  return static_cast<uint16_t>(BIOS_TICKS() - clock.start_ticks) >= kGuardTicks;
}

}  // namespace detect
