// What a program that links the DOS call library provides: the far-memory
// pair through which FLOAD and FLOADPARA get and give back their blocks.
// Only programs that call the loaders need to define them.
#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace doscalls {

// A block of `siz` bytes in far memory, or 0000:0000 when none is available.
platform::machine::FarPtr MEMALLOC(int32_t siz);
// Gives back a block that MEMALLOC handed out.
void MEMFREE(platform::machine::FarPtr memory);

}  // namespace doscalls
