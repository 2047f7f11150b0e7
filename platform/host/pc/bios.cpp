/*
 * Sets up the power-on interrupt vectors and runs their default routines. Each vector points at
 * its own entry in the BIOS segment, and `default_of` maps such an entry back to its vector. The
 * tick routine keeps the day's count in emulated RAM at 0040:006C. The IRQ routines send
 * end-of-interrupt commands to the master or slave controller through the board's ports.
 */
#include "platform/host/pc/bios.h"

#include "platform/host/pc/board.h"
#include "platform/host/pc/memory.h"

namespace host::pc::bios {

namespace {

using platform::machine::FarPtr;

constexpr uint16_t kFirstEntry = 0xE000;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr io_port_t kMasterCommand = 0x20;
constexpr io_port_t kSlaveCommand = 0xA0;
constexpr uint8_t kIrq2Vector = 0x0A;
constexpr uint8_t kIrq9Vector = 0x71;
constexpr uint8_t kTimerVector = 0x08;
constexpr uint8_t kUserTickVector = 0x1C;
constexpr uint32_t kTickCount = 0x46C;  // 0040:006C, a doubleword
constexpr uint32_t kMidnightFlag = 0x470;
constexpr uint32_t kTicksPerDay = 0x1800B0;

// Stores the low byte first, as the PC does; no wrap at 1 MiB, so `linear` + 1 must lie inside
// `ram`.
void put_word(uint8_t* ram, uint32_t linear, uint16_t value) {
  ram[linear] = static_cast<uint8_t>(value);
  ram[linear + 1] = static_cast<uint8_t>(value >> 8);
}

uint32_t get_dword(const uint8_t* ram, uint32_t linear) {
  return ram[linear] | ram[linear + 1] << 8 | ram[linear + 2] << 16 |
         static_cast<uint32_t>(ram[linear + 3]) << 24;
}

// IRQ 0: one more tick of the day, which starts over at midnight.
void count_tick() {
  uint8_t* ram = memory();
  // A count at or past the limit restarts at 0 and sets the flag to 1 rather than adding to it.
  uint32_t ticks = get_dword(ram, kTickCount) + 1;
  if (ticks >= kTicksPerDay) {
    ticks = 0;
    ram[kMidnightFlag] = 1;
  }
  // The doubleword is written back as two words, low half at 006C and high half at 006E.
  put_word(ram, kTickCount, static_cast<uint16_t>(ticks));
  put_word(ram, kTickCount + 2, static_cast<uint16_t>(ticks >> 16));
}

}  // namespace

FarPtr default_entry(uint8_t vector) {
  // Vector 0x21 gives F000:E084; vector 255 gives F000:E3FC, so every offset fits in 16 bits.
  return {static_cast<uint16_t>(kFirstEntry + vector * 4), kSegment};
}

std::optional<uint8_t> default_of(FarPtr entry) {
  // F000:E086 is rejected because its distance of 0x86 is not a multiple of 4; F000:E400 is
  // rejected because it would be vector 256.
  if (entry.segment != kSegment || entry.offset < kFirstEntry) return std::nullopt;
  const unsigned distance = entry.offset - kFirstEntry;
  if (distance % 4 != 0 || distance / 4 > 0xFF) return std::nullopt;
  return static_cast<uint8_t>(distance / 4);
}

void install_vector_table(uint8_t* ram) {
  for (unsigned vector = 0; vector < 256; ++vector) {
    const FarPtr entry = default_entry(static_cast<uint8_t>(vector));
    // Entry n sits at linear 4n, offset word first, then segment word.
    put_word(ram, vector * 4, entry.offset);
    put_word(ram, vector * 4 + 2, entry.segment);
  }
}

void run_default(Board& board, uint8_t vector) {
  if (vector == kTimerVector) {
    count_tick();
    // INT 1C runs after the count is stored, so a user tick handler sees the new count; end of
    // interrupt follows it.
    board.cpu().software_interrupt(kUserTickVector);
    board.out(kMasterCommand, kEndOfInterrupt);
  } else if (vector >= 0x08 && vector <= 0x0F) {
    board.out(kMasterCommand, kEndOfInterrupt);
  } else if (vector == kIrq9Vector) {
    board.out(kSlaveCommand, kEndOfInterrupt);
    // The slave's end of interrupt is sent before the interrupt is passed on as INT 0A.
    board.cpu().software_interrupt(kIrq2Vector);
  } else if (vector >= 0x70 && vector <= 0x77) {
    board.out(kSlaveCommand, kEndOfInterrupt);
    board.out(kMasterCommand, kEndOfInterrupt);
  }
}

}  // namespace host::pc::bios
