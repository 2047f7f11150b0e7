// INT 21h for the file services: a failed call leaves its DOS error code in
// ERRNO and _DOSERRNO, as the run-time library does.
#pragma once
#include <cstdint>

#include "platform/dos/registers.h"

namespace dos_machine {

// True when DOS did the call; false with the error recorded.
bool dos_call(Registers& r);

// Records `code` as the last error and gives -1, the failure result.
int16_t fail_with(int16_t code);

}  // namespace dos_machine
