// Channel 0 of the 8253/8254 interval timer, as far as software programs it.
// No ticks are delivered: the count moves down by one each time software
// starts reading it, so a loop that waits for the count to change ends.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/host/pc/bus.h"

namespace host::pc {

struct TimerChannel0 {
  uint32_t divisor;  // 1-65536; a programmed 0 counts as 65536
  uint8_t mode;      // 0-5
  uint8_t access;    // 1 low byte, 2 high byte, 3 low then high
  bool bcd;
};

class IntervalTimer : public PortDevice {
 public:
  explicit IntervalTimer(Bus& bus);

  // Control word at 0x43:
  //   bits 7-6 channel (only 0 is modelled), 5-4 access (0 latches the
  //   count), 3-1 mode, 0 BCD
  // Data at 0x40: the divisor or the count, in the chosen access order.
  uint8_t read(io_port_t port) override;
  void write(io_port_t port, uint8_t value) override;

  const TimerChannel0& channel0() const { return channel_; }
  // The port writes software made, in order.
  const std::vector<std::pair<io_port_t, uint8_t>>& port_writes() const { return writes_; }

 private:
  void control(uint8_t value);
  void load_byte(uint8_t value);
  uint16_t next_count();

  // As the BIOS leaves it: 18.2 ticks a second, square wave.
  TimerChannel0 channel_{65536, 3, 3, false};
  uint32_t count_ = 65536;
  uint16_t latch_ = 0;
  bool latched_ = false;
  bool high_next_write_ = false;
  bool high_next_read_ = false;
  uint8_t low_written_ = 0;
  std::vector<std::pair<io_port_t, uint8_t>> writes_;
  PortClaim claim_;
};

}  // namespace host::pc
