// The emulated PC's 1 MiB of real-mode memory: the interrupt vector table at
// 0000:0000, conventional memory, and the colour text screen at B800:0000.
#pragma once
#include <cstdint>

namespace host::pc {

inline constexpr uint32_t kMemoryBytes = 1u << 20;
inline constexpr uint32_t kScreenAddress = 0xB8000;

// Addresses wrap at 1 MiB, as on a PC with the A20 line off.
uint8_t* memory();

// Zeros in the first `bytes` of memory, as at power-on. Memory never written
// is zero already and stays untouched, so a first boot costs nothing here.
void clear_memory(uint32_t bytes);
inline uint32_t wrap(uint32_t linear) { return linear & (kMemoryBytes - 1); }

}  // namespace host::pc
