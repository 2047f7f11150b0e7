// The emulated PC for tests: a machine built with chosen cards (faults
// included) and extra devices, and the board's counters to look at.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/host/pc/board.h"
#include "platform/host/pc/bus.h"
#include "platform/host/pc/dsp.h"

namespace host::pc::testing {

// Re-powers the machine with these cards and gives its board.
inline Board& boot_with(const std::vector<DspConfig>& cards) { return power_on(cards); }

// Another device on an IRQ line: raises it at a given look of the program's
// wait loops (looks are counted from power-on, the first is 1) and keeps it
// raised.
class LineAtLook : public Device {
 public:
  LineAtLook(InterruptControllers& pics, int irq, uint64_t at_look)
      : pics_(pics), irq_(irq), at_look_(at_look) {}
  void on_look(uint64_t look) override {
    if (look == at_look_) pics_.set_irq(irq_, true);
  }

 private:
  InterruptControllers& pics_;
  int irq_;
  uint64_t at_look_;
};

// A device that answers fixed bytes at its ports and takes writes silently.
class FixedPorts : public PortDevice {
 public:
  FixedPorts(Bus& bus, std::vector<io_port_t> ports, uint8_t value)
      : value_(value), claim_(bus, this) {
    for (io_port_t port : ports) claim_.add(port);
  }
  uint8_t read(io_port_t) override { return value_; }
  void write(io_port_t, uint8_t) override {}

 private:
  uint8_t value_;
  PortClaim claim_;
};

}  // namespace host::pc::testing
