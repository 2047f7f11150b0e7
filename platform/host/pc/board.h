// The emulated PC as one board: I/O bus, interrupt controllers, timer, CPU
// and the cards plugged in. Memory is separate (memory.h): the screen lives
// there too and outlasts re-powering the board.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/host/pc/bus.h"
#include "platform/host/pc/cpu.h"
#include "platform/host/pc/dsp.h"
#include "platform/host/pc/pic.h"
#include "platform/host/pc/timer.h"

namespace host::pc {

// Masks as DOSBox's BIOS leaves them, so that a program meets the same
// machine on both. Master 0xF8: timer, keyboard and cascade unmasked; IRQ 3
// to 7 masked. Slave 0xEE: the clock (IRQ 8) and the mouse (IRQ 12)
// unmasked; IRQ 9, 10, 11, 13, 14 and 15 masked.
inline constexpr uint8_t kBootMasterMask = 0xF8;
inline constexpr uint8_t kBootSlaveMask = 0xEE;

// The processor's speed, in looks of a program's wait loop per millisecond
// of the PC's clock. The emulated time moves only with those looks (a port
// access takes none). By default DOSBox's at its default speed, where the
// DSP's 0xF2 interrupt comes at the end of the emulated millisecond, some
// 540 looks after the command (DspConfig::interrupt_at_look).
inline constexpr uint32_t kDefaultLooksPerMs = 540;

class Board {
 public:
  explicit Board(const std::vector<DspConfig>& cards);
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // What the program does; each is an instruction boundary.
  uint8_t in(io_port_t port);
  void out(io_port_t port, uint8_t value);
  void disable() { cpu_.set_interrupt_flag(false); }
  void enable();
  void wait_look();

  Bus& bus() { return bus_; }
  InterruptControllers& pics() { return pics_; }
  IntervalTimer& timer() { return timer_; }
  Cpu& cpu() { return cpu_; }
  SoundBlasterDsp& card(size_t index) { return *cards_.at(index); }
  size_t card_count() const { return cards_.size(); }
  uint64_t looks() const { return looks_; }

  // Tests set the processor's speed; it holds from the next look on.
  void set_looks_per_ms(uint32_t looks_per_ms) { looks_per_ms_ = looks_per_ms; }
  uint32_t looks_per_ms() const { return looks_per_ms_; }
  // The emulated time since power-on, in the timer's input clocks.
  uint64_t clocks() const { return clocks_; }

  // Plugs in another device, such as a test's.
  template <typename T, typename... Args>
  T& attach(Args&&... args) {
    auto device = std::make_unique<T>(std::forward<Args>(args)...);
    T& plugged = *device;
    extras_.push_back(std::move(device));
    return plugged;
  }

 private:
  Bus bus_;  // first: the devices release their ports into it when they go
  InterruptControllers pics_;
  IntervalTimer timer_;
  Cpu cpu_;
  std::vector<std::unique_ptr<SoundBlasterDsp>> cards_;
  std::vector<std::unique_ptr<Device>> extras_;
  void advance_time();

  uint64_t looks_ = 0;
  uint32_t looks_per_ms_ = kDefaultLooksPerMs;
  uint64_t clocks_ = 0;
  uint64_t clock_fraction_ = 0;  // of a clock, in 1/(1000 * looks_per_ms_)
};

// The machine the program runs on; a machine without a card when nothing
// booted one.
Board& board();

// Re-powers the machine with these cards: a fresh board, the vector table
// back to the BIOS defaults, conventional memory cleared. Screen memory is
// left to the video device.
Board& power_on(const std::vector<DspConfig>& cards);

}  // namespace host::pc
