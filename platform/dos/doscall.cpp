/*
 * Keeps the last DOS error code in both ERRNO and _DOSERRNO; dos_call records AX there whenever
 * INT 21h returns with carry set.
 */
#include "platform/dos_services.h"
#include "platform/dos/critical.h"
#include "platform/dos/doscall.h"

namespace platform::dos {

int16_t ERRNO = 0;
int16_t _DOSERRNO = 0;

}  // namespace platform::dos

namespace dos_machine {

int16_t fail_with(int16_t code) {
  platform::dos::ERRNO = code;
  platform::dos::_DOSERRNO = code;
  return -1;
}

bool dos_call(Registers& r) {
  if (!int21_then_check(r)) return true;
  fail_with(static_cast<int16_t>(r.ax));
  return false;
}

}  // namespace dos_machine
