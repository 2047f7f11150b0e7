// Every system call of the DOS file services goes through `guarded`, so that
// a disk error reaches the installed critical-error handler from inside the
// failing call, whichever call it is. The plain libc functions are called by
// their usual symbols, so an LD_PRELOAD shim can make them fail for real.
#pragma once
#include <cerrno>
#include <type_traits>

#include "platform/host/files/files.h"

namespace host::files {

// True when an injected failure for `call` is due; errno then holds it.
bool take_injected(Call call);

// Offers the disk error in errno to the installed handler. True: retry the
// call. Terminate ends the program here. Ignore, or no handler: false, and
// errno is as it was, so the call fails as an ordinary error.
bool retry_after_disk_error();

template <typename Result>
bool call_failed(Result result) {
  if constexpr (std::is_pointer_v<Result>) {
    return result == nullptr && errno != 0;  // readdir's end of directory is no failure
  } else {
    return result < 0;
  }
}

// Runs `system_call` (returning -1 or null with errno on failure) until it
// succeeds, fails with an ordinary error, or the handler gives up on a disk
// error. An interrupted call is simply made again. `releases`: the call frees
// its descriptor even when it fails (close, closedir), so an injected failure
// makes the call too.
template <typename Fn>
auto guarded(Call call, Fn system_call, bool releases = false) -> decltype(system_call()) {
  using Result = decltype(system_call());
  for (;;) {
    errno = 0;
    Result result{};
    if (!take_injected(call)) {
      result = system_call();
    } else {
      int injected = errno;
      if (releases) (void)system_call();
      if constexpr (!std::is_pointer_v<Result>) result = Result(-1);
      errno = injected;
    }
    if (!call_failed(result)) return result;
    if (errno == EINTR) continue;
    if (!is_disk_error(errno) || !retry_after_disk_error()) return result;
  }
}

}  // namespace host::files
