// A SoundBlaster-compatible DSP at a base port and an IRQ line, answering
// the way the chip does. Only the DSP's ports are claimed; the mixer and FM
// ports of a card are not modelled and read as nothing there.
//
// The chip takes time, and the model counts that time the way the program's
// waits do: an answer byte shows in the status port only at a later status
// read, and the interrupt of command 0xF2 comes some looks of a wait loop
// after the command. A program that would only work if the chip answered at
// once fails here as it would on a real card.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/host/pc/bus.h"
#include "platform/host/pc/pic.h"

namespace host::pc {

// Faults a test can give a card; a card from BLASTER has none.
struct DspFaults {
  bool never_ready = false;           // never answers a reset and stays busy
  int other_bytes_before_reset = 0;   // bytes offered one by one before 0xAA
  bool wrong_identification = false;  // 0xE0 answers its argument uncomplemented
  bool version_never = false;         // 0xE1 gets no answer
  bool interrupt_never = false;       // 0xF2 raises nothing
};

struct DspConfig {
  io_port_t base = 0x220;
  int irq = 5;  // bus line 0-15
  uint8_t major = 4;
  uint8_t minor = 5;
  // The chip's speed. A status read of an ISA port takes about 1 µs, so the
  // reset answer, which a real DSP gives about 100 µs after the reset is
  // released, shows at about the 100th status read. DOSBox raises the 0xF2
  // interrupt at the end of its emulated millisecond, some 540 looks of a
  // tight loop at its default speed.
  uint32_t busy_reads_after_write = 2;  // reads of base + 0x0C showing busy after a byte
  uint32_t reset_answer_at_read = 100;  // status read at which 0xAA shows after the release
  uint32_t answer_at_read = 16;         // status read at which each other answer byte shows
  uint32_t interrupt_at_look = 540;     // look after 0xF2 at which the line rises; 0 at once
  DspFaults faults;
};

class SoundBlasterDsp : public PortDevice {
 public:
  SoundBlasterDsp(Bus& bus, InterruptControllers& pics, const DspConfig& config);

  // base + 0x06 write: reset line, 1 asserts, 0 releases (then 0xAA follows)
  // base + 0x0A read:  the answer byte that shows; the last one again when
  //                    none shows
  // base + 0x0C write: command or argument byte
  // base + 0x0C read:  bit 7 set = busy, for a few reads after each byte written
  // base + 0x0E read:  bit 7 set = an answer byte shows; each read brings the
  //                    next answer nearer; also acknowledges the IRQ
  uint8_t read(io_port_t port) override;
  void write(io_port_t port, uint8_t value) override;
  void on_look(uint64_t look) override;

  bool ports_claimed() const { return claimed_; }
  bool interrupt_raised() const { return line_high_; }

 private:
  // An answer byte and the status read at which it shows, counted from the
  // moment it is first in line.
  struct Answer {
    uint8_t value;
    uint32_t at_read;
  };

  void reset(uint8_t value);
  void receive(uint8_t value);
  void command(uint8_t value);
  void answer(uint8_t value, uint32_t at_read);
  bool answer_shows();
  uint8_t take_answer();
  void set_line(bool high);

  DspConfig config_;
  InterruptControllers& pics_;
  std::deque<Answer> answers_;
  uint32_t status_reads_ = 0;  // since the first answer in line got there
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
