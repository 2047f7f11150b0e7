// The two cascaded 8259 interrupt controllers of an AT: the master takes
// IRQ 0-7, the slave IRQ 8-15 and reaches the master on its line 2. They come
// up as the BIOS leaves them: edge triggered, fully nested (line 0 highest),
// vectors 0x08 (master) and 0x70 (slave). Initialisation words are not
// modelled; the program never re-initialises the controllers.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/host/pc/bus.h"

namespace host::pc {

// One 8259.
class Pic8259 {
 public:
  Pic8259(uint8_t vector_base, uint8_t mask) : vector_base_(vector_base), imr_(mask) {}

  // Edge triggered: a rising input latches a request; an input that falls
  // before the request was taken withdraws it.
  void set_input(int line, bool level);
  // The line that would be taken now, if any: the highest-priority unmasked
  // request above every line in service.
  std::optional<int> pending() const;
  // Interrupt acknowledge: the request becomes in service; gives the vector.
  uint8_t acknowledge(int line);

  // Command port: OCW2 (end of interrupt), OCW3 (which register reads back).
  //   bits 7-5 001 non-specific EOI, 011 specific EOI of line bits 2-0
  //   bit 3 set, bit 4 clear: OCW3; bits 1-0 10 read IRR, 11 read ISR
  void write_command(uint8_t value);
  uint8_t read_command() const { return read_isr_ ? isr_ : irr_; }
  // Data port: the mask register, a set bit masks the line.
  void write_mask(uint8_t value) { imr_ = value; }
  uint8_t mask() const { return imr_; }

  uint8_t requests() const { return irr_; }
  uint8_t in_service() const { return isr_; }
  uint8_t vector_base() const { return vector_base_; }

 private:
  void end_of_interrupt();

  uint8_t vector_base_;
  uint8_t imr_;
  uint8_t irr_ = 0;
  uint8_t isr_ = 0;
  uint8_t input_ = 0;
  bool read_isr_ = false;
};

// The pair as the program sees it at ports 0x20/0x21 (master) and 0xA0/0xA1
// (slave).
class InterruptControllers : public PortDevice {
 public:
  static constexpr int kCascadeLine = 2;

  InterruptControllers(Bus& bus, uint8_t master_mask, uint8_t slave_mask);

  // An IRQ line of the expansion bus, 0-15. IRQ 2 is wired as DOSBox wires
  // it, so that both machines agree: it reaches the master's line 2 beside
  // the slave's output, and the master then gives vector 0x0A when the slave
  // has nothing to give. (On a real AT the bus pin of IRQ 2 is the slave's
  // IRQ 9.) IRQ 9 is the slave's line 1.
  void set_irq(int irq, bool level);
  // The CPU's interrupt acknowledge cycle: the vector of the request taken,
  // or nothing when no unmasked request waits.
  std::optional<uint8_t> acknowledge();

  uint8_t read(io_port_t port) override;
  void write(io_port_t port, uint8_t value) override;

  const Pic8259& master() const { return master_; }
  const Pic8259& slave() const { return slave_; }

 private:
  void update_cascade();

  Pic8259 master_;
  Pic8259 slave_;
  bool bus_irq2_ = false;  // the level a device drives on IRQ 2
  PortClaim claim_;
};

}  // namespace host::pc
