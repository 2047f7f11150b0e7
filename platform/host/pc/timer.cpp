#include "platform/host/pc/timer.h"

namespace host::pc {

namespace {

constexpr io_port_t kChannel0 = 0x40;
constexpr io_port_t kControl = 0x43;
constexpr uint8_t kAccessLow = 1;
constexpr uint8_t kAccessHigh = 2;
constexpr uint32_t kFullCount = 65536;

}  // namespace

IntervalTimer::IntervalTimer(Bus& bus) : claim_(bus, this) {
  claim_.add(kChannel0);
  claim_.add(kControl);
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
    latch_ = next_count();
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
  count_ = channel_.divisor;
}

uint8_t IntervalTimer::read(io_port_t port) {
  if (port == kControl) return 0xFF;  // the control word cannot be read
  const bool low_part =
      channel_.access == kAccessLow || (channel_.access != kAccessHigh && !high_next_read_);
  if (!latched_ && (channel_.access != 3 || !high_next_read_)) latch_ = next_count();
  if (channel_.access == 3) high_next_read_ = !high_next_read_;
  const bool done = channel_.access != 3 || !high_next_read_;
  if (done) latched_ = false;
  return low_part ? static_cast<uint8_t>(latch_) : static_cast<uint8_t>(latch_ >> 8);
}

// The count as the counter shows it (65536 reads as 0), one step further.
uint16_t IntervalTimer::next_count() {
  count_ = count_ <= 1 ? channel_.divisor : count_ - 1;
  return static_cast<uint16_t>(count_);
}

}  // namespace host::pc
