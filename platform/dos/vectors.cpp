// The critical-error vector: DOS enters the program's handler through the
// assembly entry of critical_entry.S (see critical.h).
#include "platform/dos_services.h"
#include "platform/dos/critical.h"

namespace platform::dos {

void SETVECT(int16_t vector, CriticalErrorHandler handler) {
  if (vector == kCriticalErrorVector) dos_machine::install_critical_error(handler);
}

}  // namespace platform::dos
