#pragma once
#include <cstdint>

namespace detect {

// Looks for a SoundBlaster-compatible card: 1 and the base address and IRQ
// stored when one was found; 0, storing nothing, when none was.
int16_t DETECTBLASTER(int16_t* BASEADR, int16_t* IRQ);

}  // namespace detect
