#include "setup/config.h"

namespace setup {

// Empty pieces until the configuration dialog is built.
void CONFIGDRIVER(int16_t) {}
int16_t GETBASEADDR(int16_t) { return -1; }
int16_t GETIRQ(int16_t) { return -1; }
int16_t GETOTHER(int16_t) { return -1; }

}  // namespace setup
