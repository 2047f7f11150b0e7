#include "setup/hexfield.h"

namespace setup {

// Empty piece until the field is built: keeps the value.
int16_t GETHEX(int16_t, int16_t, int16_t startvalue) { return startvalue; }

}  // namespace setup
