// The program's hardware interrupt handlers as the emulated CPU finds them:
// each registered handler gets its own segment:offset, which the program
// writes into the vector table. No code lives at that address; the CPU looks
// the address up here when an interrupt leads to it.
#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace host::pc::handlers {

// The same handler always gets the same address; it outlives re-powering,
// as the program's code does.
platform::machine::FarPtr address_of(platform::machine::InterruptHandler handler);

// The handler registered at `linear`, or null.
platform::machine::InterruptHandler at(uint32_t linear);

}  // namespace host::pc::handlers
