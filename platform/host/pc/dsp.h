// A SoundBlaster-compatible DSP at a base port and an IRQ line, answering
// the way the chip does. Only the DSP's ports are claimed; the mixer and FM
// ports of a card are not modelled and read as nothing there.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/host/pc/bus.h"
#include "platform/host/pc/pic.h"

namespace host::pc {

// Faults a test can give a card; a card from BLASTER has none.
struct DspFaults {
  bool never_ready = false;            // never answers a reset and stays busy
  int other_bytes_before_reset = 0;    // bytes offered one by one before 0xAA
  bool wrong_identification = false;   // 0xE0 answers its argument uncomplemented
  bool version_never = false;          // 0xE1 gets no answer
  bool interrupt_never = false;        // 0xF2 raises nothing
  uint32_t interrupt_delay_looks = 0;  // 0xF2 raises the line this many looks later
};

struct DspConfig {
  io_port_t base = 0x220;
  int irq = 5;  // bus line 0-15
  uint8_t major = 4;
  uint8_t minor = 5;
  uint32_t busy_reads_after_write = 2;  // reads of base + 0x0C showing busy after a byte
  DspFaults faults;
};

class SoundBlasterDsp : public PortDevice {
 public:
  SoundBlasterDsp(Bus& bus, InterruptControllers& pics, const DspConfig& config);

  // base + 0x06 write: reset line, 1 asserts, 0 releases (then 0xAA is queued)
  // base + 0x0A read:  the next queued byte; the last one again when none is
  // base + 0x0C write: command or argument byte
  // base + 0x0C read:  bit 7 set = busy, for a few reads after each byte written
  // base + 0x0E read:  bit 7 set = a byte is queued; also acknowledges the IRQ
  uint8_t read(io_port_t port) override;
  void write(io_port_t port, uint8_t value) override;
  void on_look(uint64_t look) override;

  bool ports_claimed() const { return claimed_; }
  bool interrupt_raised() const { return line_high_; }

 private:
  void reset(uint8_t value);
  void receive(uint8_t value);
  void command(uint8_t value);
  void set_line(bool high);

  DspConfig config_;
  InterruptControllers& pics_;
  std::deque<uint8_t> queued_;
  uint8_t last_ = 0;
  bool in_reset_ = false;
  uint32_t busy_reads_left_ = 0;
  uint8_t awaiting_ = 0;  // command whose argument comes next
  uint64_t look_ = 0;
  std::optional<uint64_t> raise_at_look_;
  bool line_high_ = false;
  bool claimed_ = false;
  PortClaim claim_;
};

}  // namespace host::pc
