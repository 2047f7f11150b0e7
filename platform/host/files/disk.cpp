// The critical-error vector, the disk-error answers and the run-time error
// variables of the DOS file services on the host.
#include <array>
#include <cerrno>

#include "platform/dos_services.h"
#include "platform/host/files/syscall.h"
#include "platform/host/process.h"

namespace platform::dos {

int16_t ERRNO = 0;
int16_t _DOSERRNO = 0;

namespace {
CriticalErrorHandler critical_error_handler = nullptr;
}  // namespace

// Only the critical-error vector means something to the file services; the
// hardware vectors live in the emulated PC's vector table.
void SETVECT(int16_t vector, CriticalErrorHandler handler) {
  if (vector == kCriticalErrorVector) critical_error_handler = handler;
}

}  // namespace platform::dos

namespace host::files {
namespace {

struct Injection {
  int error = 0;
  int times = 0;
  int skip = 0;  // calls still let through before the failures
};
std::array<Injection, static_cast<int>(Call::kCount)> injections;

}  // namespace

void inject_failure(Call call, int error, int times, int skip) {
  injections[static_cast<int>(call)] = {error, times, skip};
}

void clear_injected_failures() { injections = {}; }

bool take_injected(Call call) {
  Injection& due = injections[static_cast<int>(call)];
  if (due.times <= 0) return false;
  if (due.skip > 0) {
    --due.skip;
    return false;
  }
  --due.times;
  errno = due.error;
  return true;
}

bool is_disk_error(int error) {
  return error == EIO || error == EROFS || error == ENOMEDIUM || error == ENXIO || error == ENODEV;
}

bool retry_after_disk_error() {
  platform::dos::CriticalErrorHandler handler = platform::dos::critical_error_handler;
  if (handler == nullptr) return false;
  int error = errno;
  uint8_t answer = handler();  // may use the console, the heap and CHDIR
  errno = error;
  if (answer == platform::dos::kRetry) return true;
  if (answer == platform::dos::kTerminate) {
    host::process::show_screen_on_exit();
    host::process::exit(host::process::kTerminatedStatus);
  }
  return false;  // ignore (and fail): an ordinary failure
}

}  // namespace host::files
