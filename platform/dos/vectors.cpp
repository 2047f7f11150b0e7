// The critical-error vector. Until the DOS machine has its interrupt entry
// for it, the handler is kept but INT 24h is left to DOS's own handler,
// which asks Abort, Retry, Fail? on a disk error.
#include "platform/dos.h"

namespace platform::dos {
namespace {

CriticalErrorHandler critical_error_handler = nullptr;

}  // namespace

void SETVECT(int16_t vector, CriticalErrorHandler handler) {
  if (vector == kCriticalErrorVector) critical_error_handler = handler;
}

}  // namespace platform::dos
