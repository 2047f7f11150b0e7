// Moving bytes between host buffers and the emulated PC's memory. Linear
// addresses run on from segment:offset and wrap at 1 MiB, as on a PC with
// the A20 line off, so nothing is ever written outside that memory.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/machine.h"

namespace host::program {

void copy_to_far(platform::machine::FarPtr to, const uint8_t* from, size_t count);
void copy_from_far(uint8_t* to, platform::machine::FarPtr from, size_t count);

// Writes the loaded program and its memory blocks anew if the machine was
// re-powered since (its memory cleared).
void ensure_started();

}  // namespace host::program
