// The PC's own clock for the probe's wait: channel 0 of the interval timer,
// with the BIOS tick count as a guard, so that the wait lasts a real time
// whatever the processor's speed.
#pragma once
#include <cstdint>

namespace detect {

// How long the probe waits for the test interrupt at least, in
// milliseconds. A DSP raises it within microseconds of the command; DOSBox
// raises it at the end of its emulated millisecond. Ten times what DOSBox
// needs is still short: a card that never interrupts costs 10 ms per
// candidate, a run without a card nothing (no DSP, no wait).
inline constexpr uint32_t kWaitMs = 10;

// The timer's input clock, 1,193,182 Hz.
inline constexpr uint32_t kTimerHz = 1193182;
// In mode 3, as the BIOS sets it, the count runs down by 2 per input clock.
inline constexpr uint32_t kCountPerClock = 2;
inline constexpr uint32_t kWaitCount = (kTimerHz * kWaitMs + 999) / 1000 * kCountPerClock;

// A guard for a timer whose count does not move: two BIOS ticks are at
// least 55 ms (at most 110 ms, about a tenth of a second).
inline constexpr uint16_t kGuardTicks = 2;

// Time counted since START_CLOCK, in steps of the timer's count.
struct WaitClock {
  uint32_t last_count;   // the count read last, 0 taken as 65536
  uint32_t elapsed;      // count steps seen to pass
  uint16_t start_ticks;  // the BIOS tick count at the start
};

// Reads channel 0's count: latched, low byte then high byte. A count of 0
// is the full 65536 the BIOS's divisor 0 means (the count never reads 0
// otherwise).
uint32_t READ_TIMER();
WaitClock START_CLOCK();
// Reads the clock once more: true when kWaitMs have passed since the start
// (or the guard's ticks have).
bool TIME_IS_UP(WaitClock& clock);

}  // namespace detect
