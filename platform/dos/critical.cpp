// What the critical-error entry answers DOS, and the termination it leaves
// until DOS has returned, and the vector it enters the entry through.
#include "platform/dos/critical.h"

#include "platform/dos_services.h"
#include "platform/dos/process.h"
#include "platform/dos/registers.h"
#include "platform/text.h"
#include "platform/video.h"

extern "C" void critical_error_entry();
extern "C" uint8_t critical_error_answer(uint16_t ax);

namespace dos_machine {
namespace {

using platform::dos::kFail;
using platform::dos::kIgnore;
using platform::dos::kRetry;
using platform::dos::kTerminate;

// Bits of AH at entry: which answers DOS accepts for this error.
constexpr uint8_t kFailAllowed = 0x08;
constexpr uint8_t kRetryAllowed = 0x10;
constexpr uint8_t kIgnoreAllowed = 0x20;

constexpr uint16_t kPathBytes = 80;

platform::dos::CriticalErrorHandler handler = nullptr;
volatile bool inside = false;
volatile bool termination_chosen = false;
char deferred_directory[kPathBytes];

// The call is to come back failed. Where DOS does not allow that, ignoring
// the error is the next best: after a choice to end the program the service
// returns and the program ends before it sees the result. Only where
// neither is allowed does DOS end the program itself.
uint8_t fail_the_call(uint8_t flags) {
  if (flags & kFailAllowed) return kFail;
  if (flags & kIgnoreAllowed) return kIgnore;
  return kTerminate;
}

// The handler's answer as DOS is to carry it out.
uint8_t dos_answer(uint8_t answer, uint8_t flags) {
  if (answer == kRetry && (flags & kRetryAllowed)) return kRetry;
  if (answer == kTerminate) termination_chosen = true;
  // An ignored error would come back to the program as a success; it comes
  // back as the failure it is.
  return fail_the_call(flags);
}

// DS:DX the entry, DS being the program's segment.
void set_vector_24h() {
  Registers r;
  r.ax = 0x2524;
  r.dx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&critical_error_entry));
  int21(r);
}

// Handles 0-4 are DOS's standard devices; a program has 20 handles.
constexpr uint16_t kFirstFileHandle = 5;
constexpr uint16_t kHandles = 20;

// Every file of the program closed, as DOS would at the end: a file must be
// closed before it can be deleted.
void close_all_files() {
  close_streams();
  for (uint16_t handle = kFirstFileHandle; handle < kHandles; ++handle) {
    Registers r;
    r.ax = 0x3E00;
    r.bx = handle;
    int21(r);  // a handle that is not open is refused, which is fine
  }
}

// The end the user chose, with what DOS's own termination would have left
// undone. The termination screen stays.
[[noreturn]] void end_the_program() {
  close_all_files();
  finish_work();  // the temporary files go, from the directory they are in
  deferred_directory[0] = '\0';
  platform::dos::CHDIR("\\");
  platform::video::set_cursor_shape(platform::video::kCursorNormal);
  terminate(kTerminatedStatus);
}

}  // namespace

void install_critical_error(platform::dos::CriticalErrorHandler h) {
  handler = h;
  set_vector_24h();
}

bool inside_critical_error() { return inside; }

void defer_directory_change(const char* path) {
  platform::text::copy_bounded(deferred_directory, path, kPathBytes);
}

void after_dos_call() {
  if (inside) return;
  if (termination_chosen) {
    // The termination's own calls come back here; each may meet a disk
    // error again, which is failed at once.
    static bool terminating = false;
    if (!terminating) {
      terminating = true;
      end_the_program();
    }
    return;
  }
  if (deferred_directory[0] != '\0') {
    char path[kPathBytes];
    platform::text::copy(path, deferred_directory);
    deferred_directory[0] = '\0';
    platform::dos::CHDIR(path);
  }
}

}  // namespace dos_machine

// Entered from critical_error_entry on the program's own stack. AH holds
// DOS's flags for this error, AL the drive.
uint8_t critical_error_answer(uint16_t ax) {
  using namespace dos_machine;
  const auto flags = static_cast<uint8_t>(ax >> 8);
  // Once the user chose to end the program, any further disk error on the
  // way out is failed without asking again.
  if (termination_chosen || handler == nullptr) return fail_the_call(flags);
  inside = true;
  const uint8_t answer = handler();
  inside = false;
  return dos_answer(answer, flags);
}

namespace platform::dos {

// DOS enters the handler through the assembly entry of critical_error_entry.
void SETVECT(int16_t vector, CriticalErrorHandler handler) {
  if (vector == kCriticalErrorVector) dos_machine::install_critical_error(handler);
}

}  // namespace platform::dos
