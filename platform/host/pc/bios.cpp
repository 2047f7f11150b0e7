#include "platform/host/pc/bios.h"

#include "platform/host/pc/board.h"

namespace host::pc::bios {

namespace {

using platform::machine::FarPtr;

constexpr uint16_t kFirstEntry = 0xE000;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr io_port_t kMasterCommand = 0x20;
constexpr io_port_t kSlaveCommand = 0xA0;
constexpr uint8_t kIrq2Vector = 0x0A;
constexpr uint8_t kIrq9Vector = 0x71;

void put_word(uint8_t* ram, uint32_t linear, uint16_t value) {
  ram[linear] = static_cast<uint8_t>(value);
  ram[linear + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

FarPtr default_entry(uint8_t vector) {
  return {static_cast<uint16_t>(kFirstEntry + vector * 4), kSegment};
}

std::optional<uint8_t> default_of(FarPtr entry) {
  if (entry.segment != kSegment || entry.offset < kFirstEntry) return std::nullopt;
  const unsigned distance = entry.offset - kFirstEntry;
  if (distance % 4 != 0 || distance / 4 > 0xFF) return std::nullopt;
  return static_cast<uint8_t>(distance / 4);
}

void install_vector_table(uint8_t* ram) {
  for (unsigned vector = 0; vector < 256; ++vector) {
    const FarPtr entry = default_entry(static_cast<uint8_t>(vector));
    put_word(ram, vector * 4, entry.offset);
    put_word(ram, vector * 4 + 2, entry.segment);
  }
}

void run_default(Board& board, uint8_t vector) {
  if (vector >= 0x08 && vector <= 0x0F) {
    board.out(kMasterCommand, kEndOfInterrupt);
  } else if (vector == kIrq9Vector) {
    board.out(kSlaveCommand, kEndOfInterrupt);
    board.cpu().software_interrupt(kIrq2Vector);
  } else if (vector >= 0x70 && vector <= 0x77) {
    board.out(kSlaveCommand, kEndOfInterrupt);
    board.out(kMasterCommand, kEndOfInterrupt);
  }
}

}  // namespace host::pc::bios
