// What the BIOS leaves in place at power-on: a vector table whose every entry
// leads to a default routine of the BIOS segment, and those routines.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/machine.h"

namespace host::pc {
class Board;
}

namespace host::pc::bios {

inline constexpr uint16_t kSegment = 0xF000;

// Vector n leads to its own entry, F000:E000 + 4n, so that a vector put back
// to another vector's default is told apart.
platform::machine::FarPtr default_entry(uint8_t vector);
// The vector whose default entry `entry` is, if it is one.
std::optional<uint8_t> default_of(platform::machine::FarPtr entry);

// Writes the 256 default entries into the vector table at the start of `ram`.
void install_vector_table(uint8_t* ram);

// Runs the default routine of `vector`, as its BIOS code does:
//   IRQ 0 (vector 08): one more tick in the count at 0040:006C (0 again
//     and the midnight flag at 0040:0070 set after a day), INT 1C, end of
//     interrupt to the master;
//   IRQ 1-7 (vectors 09-0F): end of interrupt to the master;
//   IRQ 9 (vector 71): end of interrupt to the slave, then INT 0A, where
//     software written for IRQ 2 finds it;
//   IRQ 8, 10-15 (vectors 70, 72-77): end of interrupt to slave and master;
//   every other vector: return at once.
void run_default(Board& board, uint8_t vector);

}  // namespace host::pc::bios
