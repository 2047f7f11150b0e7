#include "detect/sbdetect.h"

namespace detect {

// Empty piece until detection is built: no card.
int16_t DETECTBLASTER(int16_t*, int16_t*) { return 0; }

}  // namespace detect
