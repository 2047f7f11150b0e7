// Channel 0 of the 8253/8254 interval timer, as far as software programs it
// and reads it. It counts the emulated PC's time (see Board: the program's
// looks at the processor's speed), in input clocks of 1,193,182 Hz, and
// drives IRQ 0 once per period, which the BIOS counts at 0040:006C.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/host/pc/bus.h"
#include "platform/host/pc/pic.h"

namespace host::pc {

inline constexpr uint32_t kTimerHz = 1193182;

struct TimerChannel0 {
  uint32_t divisor;  // 1-65536; a programmed 0 counts as 65536
  uint8_t mode;      // 0-5
  uint8_t access;    // 1 low byte, 2 high byte, 3 low then high
  bool bcd;
};

class IntervalTimer : public PortDevice {
 public:
  IntervalTimer(Bus& bus, InterruptControllers& pics);

  // Control word at 0x43:
  //   bits 7-6 channel (only 0 is modelled), 5-4 access (0 latches the
  //   count), 3-1 mode, 0 BCD
  // Data at 0x40: the divisor or the count, in the chosen access order.
  // In mode 3 the count runs down by 2 per clock from the divisor, twice per
  // period, and the output (IRQ 0) is high for the first half; the other
  // modes count down by 1 once per period, a short low pulse ending each.
  // A new divisor starts half way through a period (see start_half_way).
  uint8_t read(io_port_t port) override;
  void write(io_port_t port, uint8_t value) override;

  // The emulated time has reached `clock` input clocks since power-on.
  void run_to(uint64_t clock);

  // A fault for tests: the count reads the same whatever the time (IRQ 0
  // still comes once per period).
  void stick_count() { stuck_ = true; }

  const TimerChannel0& channel0() const { return channel_; }
  // The port writes software made, in order.
  const std::vector<std::pair<io_port_t, uint8_t>>& port_writes() const { return writes_; }

 private:
  void control(uint8_t value);
  void load_byte(uint8_t value);
  void start_half_way();
  uint64_t since_start() const;
  uint16_t count_now() const;
  bool output_high() const;

  // As the BIOS leaves it: 18.2 ticks a second, square wave.
  TimerChannel0 channel_{65536, 3, 3, false};
  InterruptControllers& pics_;
  uint64_t now_ = 0;
  int64_t loaded_at_ = 0;   // the clock at which the count's first period began
  uint64_t period_ = 0;     // periods since then, as last run
  uint16_t latch_ = 0;
  bool latched_ = false;
  bool stuck_ = false;
  bool high_next_write_ = false;
  bool high_next_read_ = false;
  uint8_t low_written_ = 0;
  std::vector<std::pair<io_port_t, uint8_t>> writes_;
  PortClaim claim_;
};

}  // namespace host::pc
