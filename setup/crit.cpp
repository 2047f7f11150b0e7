#include "setup/crit.h"

namespace setup {

// Empty pieces until the dialog is built: every disk error fails its call.
uint8_t ERROR_MESSAGE() { return kIgnore; }
uint8_t CRITICAL_ERROR() { return ERROR_MESSAGE(); }

}  // namespace setup
