// errno values as DOS error codes, and the run-time error variables.
#pragma once
#include <cstdint>

namespace host::files {

// The DOS error code for an errno value.
int16_t dos_error(int error);

// Stores `dos_code` in ERRNO and _DOSERRNO and returns -1.
int16_t fail_with(int16_t dos_code);
// The same for the errno of the call that just failed.
int16_t fail_from_errno();
// The same for a failed close: what a close has left to do is write the
// data out, so an I/O error there is a write fault.
int16_t fail_from_close();

}  // namespace host::files
