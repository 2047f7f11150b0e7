#pragma once
#include <cstdint>

namespace setup {

// A field of up to four hexadecimal digits at (x, y) of the current window.
// Enter with nothing typed gives `startvalue`; ESC gives -1.
int16_t GETHEX(int16_t x, int16_t y, int16_t startvalue);

}  // namespace setup
