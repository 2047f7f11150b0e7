// The far-memory pair this program gives the DOS call library: its loaders
// (FLOAD, FLOADPARA) take their blocks from MEMALLOC and give them back with
// MEMFREE. A program that links the loaders links this pair with them.
#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace setup {

// A block of `siz` bytes from the far heap (FARMALLOC), as the address where
// it starts in far memory; 0000:0000 when none is available or `siz` is
// negative.
platform::machine::FarPtr MEMALLOC(int32_t siz);
// Gives back a block that MEMALLOC handed out (FARFREE).
void MEMFREE(platform::machine::FarPtr memory);

}  // namespace setup
