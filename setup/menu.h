#pragma once
#include <cstdint>

namespace setup {

// The "Sound Capabilities" menu: the index of the chosen entry (Enter), or
// -1 (ESC).
int16_t SELECTSOUND(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* list, int16_t mx,
                    int16_t cur);

}  // namespace setup
