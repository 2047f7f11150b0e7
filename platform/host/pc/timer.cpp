#include "platform/host/pc/timer.h"

namespace host::pc {

namespace {

constexpr io_port_t kChannel0 = 0x40;
constexpr io_port_t kControl = 0x43;
constexpr uint8_t kAccessLow = 1;
constexpr uint8_t kAccessHigh = 2;
constexpr uint8_t kSquareWave = 3;
constexpr uint32_t kFullCount = 65536;
constexpr int kTimerIrq = 0;

}  // namespace

IntervalTimer::IntervalTimer(Bus& bus, InterruptControllers& pics) : pics_(pics), claim_(bus, this) {
  claim_.add(kChannel0);
  claim_.add(kControl);
  start_half_way();
}

void IntervalTimer::write(io_port_t port, uint8_t value) {
  writes_.emplace_back(port, value);
  if (port == kControl) {
    control(value);
  } else {
    load_byte(value);
  }
}

void IntervalTimer::control(uint8_t value) {
  if ((value >> 6) != 0) return;  // channels 1 and 2 and read-back: not modelled
  const uint8_t access = (value >> 4) & 0x03;
  if (access == 0) {
    latch_ = count_now();
    latched_ = true;
    return;
  }
  channel_.access = access;
  channel_.mode = (value >> 1) & 0x07;
  if (channel_.mode > 5) channel_.mode -= 4;  // modes 6 and 7 are 2 and 3
  channel_.bcd = (value & 0x01) != 0;
  high_next_write_ = high_next_read_ = false;
  latched_ = false;
}

void IntervalTimer::load_byte(uint8_t value) {
  uint32_t divisor = 0;
  if (channel_.access == kAccessLow) {
    divisor = value;
  } else if (channel_.access == kAccessHigh) {
    divisor = static_cast<uint32_t>(value) << 8;
  } else if (!high_next_write_) {
    low_written_ = value;
    high_next_write_ = true;
    return;
  } else {
    divisor = low_written_ | static_cast<uint32_t>(value) << 8;
    high_next_write_ = false;
  }
  channel_.divisor = divisor == 0 ? kFullCount : divisor;
  start_half_way();
}

// The count starts over half way through a period: in mode 3 with the
// output low, so the first IRQ 0 comes half a period later. At power-on
// this is the BIOS's timer, running long before the program; a program's
// new divisor gets no IRQ 0 at the very moment it is written.
void IntervalTimer::start_half_way() {
  loaded_at_ = static_cast<int64_t>(now_) - (channel_.divisor + 1) / 2;
  period_ = 0;
  pics_.set_irq(kTimerIrq, output_high());
}

uint8_t IntervalTimer::read(io_port_t port) {
  if (port == kControl) return 0xFF;  // the control word cannot be read
  const bool low_part =
      channel_.access == kAccessLow || (channel_.access != kAccessHigh && !high_next_read_);
  if (!latched_ && (channel_.access != 3 || !high_next_read_)) latch_ = count_now();
  if (channel_.access == 3) high_next_read_ = !high_next_read_;
  const bool done = channel_.access != 3 || !high_next_read_;
  if (done) latched_ = false;
  return low_part ? static_cast<uint8_t>(latch_) : static_cast<uint8_t>(latch_ >> 8);
}

uint64_t IntervalTimer::since_start() const {
  return static_cast<uint64_t>(static_cast<int64_t>(now_) - loaded_at_);
}

// Each new period raises the output anew: a rising edge, one IRQ 0.
void IntervalTimer::run_to(uint64_t clock) {
  if (clock <= now_) return;
  now_ = clock;
  const uint64_t period = since_start() / channel_.divisor;
  if (period != period_) {
    period_ = period;
    pics_.set_irq(kTimerIrq, false);
  }
  pics_.set_irq(kTimerIrq, output_high());
}

// The count as the counter shows it (65536 reads as 0).
uint16_t IntervalTimer::count_now() const {
  if (stuck_) return static_cast<uint16_t>(channel_.divisor);
  const uint64_t phase = since_start() % channel_.divisor;
  if (channel_.mode == kSquareWave && channel_.divisor >= 2) {
    const uint64_t half = channel_.divisor / 2;
    return static_cast<uint16_t>(channel_.divisor - 2 * (phase % half));
  }
  return static_cast<uint16_t>(channel_.divisor - phase);
}

bool IntervalTimer::output_high() const {
  const uint64_t phase = since_start() % channel_.divisor;
  if (channel_.mode == kSquareWave) return phase < (channel_.divisor + 1) / 2;
  return phase + 1 < channel_.divisor;
}

}  // namespace host::pc
