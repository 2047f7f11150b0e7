#include "platform/host/pc/board.h"

#include "platform/host/pc/bios.h"
#include "platform/host/pc/memory.h"

namespace host::pc {

namespace {

constexpr uint32_t kVideoMemoryStart = 0xA0000;

std::unique_ptr<Board>& current() {
  static std::unique_ptr<Board> machine;
  return machine;
}

}  // namespace

Board::Board(const std::vector<DspConfig>& cards)
    : pics_(bus_, kBootMasterMask, kBootSlaveMask), timer_(bus_, pics_), cpu_(*this) {
  for (const DspConfig& config : cards) {
    cards_.push_back(std::make_unique<SoundBlasterDsp>(bus_, pics_, config));
  }
}

Board::~Board() = default;

uint8_t Board::in(io_port_t port) {
  const uint8_t value = bus_.read(port);
  cpu_.boundary();
  return value;
}

void Board::out(io_port_t port, uint8_t value) {
  bus_.write(port, value);
  cpu_.boundary();
}

void Board::enable() {
  cpu_.set_interrupt_flag(true);
  cpu_.boundary();
}

void Board::wait_look() {
  ++looks_;
  advance_time();
  for (auto& card : cards_) card->on_look(looks_);
  for (auto& device : extras_) device->on_look(looks_);
  cpu_.boundary();
}

// One look is 1 / looks_per_ms_ ms: kTimerHz / (1000 * looks_per_ms_)
// clocks, the remainder carried to the next look.
void Board::advance_time() {
  const uint64_t per_clock = 1000ull * looks_per_ms_;
  clock_fraction_ += kTimerHz;
  clocks_ += clock_fraction_ / per_clock;
  clock_fraction_ %= per_clock;
  timer_.run_to(clocks_);
}

// Memory already holds the BIOS vector table (memory.cpp) and may hold what
// the program put there, so a board made on first use leaves it alone.
Board& board() {
  if (!current()) current() = std::make_unique<Board>(std::vector<DspConfig>{});
  return *current();
}

Board& power_on(const std::vector<DspConfig>& cards) {
  current().reset();
  clear_memory(kVideoMemoryStart);
  bios::install_vector_table(memory());
  current() = std::make_unique<Board>(cards);
  return *current();
}

}  // namespace host::pc
