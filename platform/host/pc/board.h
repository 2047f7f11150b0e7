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

// Masks as the BIOS leaves them. Master 0xB8: timer, keyboard, cascade and
// floppy unmasked; IRQ 3, 4, 5 and 7 masked. Slave 0x8D: IRQ 9 (the bus
// pin of IRQ 2), 12, 13 and 14 unmasked; IRQ 8, 10, 11 and 15 masked.
inline constexpr uint8_t kBootMasterMask = 0xB8;
inline constexpr uint8_t kBootSlaveMask = 0x8D;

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
  uint64_t looks_ = 0;
};

// The machine the program runs on; a machine without a card when nothing
// booted one.
Board& board();

// Re-powers the machine with these cards: a fresh board, the vector table
// back to the BIOS defaults, conventional memory cleared. Screen memory is
// left to the video device.
Board& power_on(const std::vector<DspConfig>& cards);

}  // namespace host::pc
