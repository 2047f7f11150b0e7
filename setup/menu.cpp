#include "setup/menu.h"

namespace setup {

// Empty piece until the menu is built: cancels.
int16_t SELECTSOUND(int16_t, int16_t, int16_t, int16_t, const char*, int16_t, int16_t) { return -1; }

}  // namespace setup
