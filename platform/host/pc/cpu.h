// The emulated CPU as far as the program needs it: the interrupt flag and
// the taking of interrupts. There is no instruction stream; the emulation
// sees an instruction boundary at each port access, at each look of a wait
// loop, and when the program enables interrupts. There a pending, unmasked
// request is taken while the flag is set.
#pragma once
#include <cstdint>

namespace host::pc {

class Board;

class Cpu {
 public:
  explicit Cpu(Board& board) : board_(board) {}

  bool interrupt_flag() const { return interrupt_flag_; }
  void set_interrupt_flag(bool enabled) { interrupt_flag_ = enabled; }

  void boundary();
  // INT n: runs what vector n leads to, with interrupts disabled.
  void software_interrupt(uint8_t vector);

  // Interrupts taken since power-on, for tests.
  uint32_t interrupts_taken() const { return interrupts_taken_; }

 private:
  void run_vector(uint8_t vector);

  Board& board_;
  bool interrupt_flag_ = true;  // DOS starts a program with interrupts enabled
  uint32_t interrupts_taken_ = 0;
};

}  // namespace host::pc
