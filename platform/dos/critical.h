// The DOS critical-error entry (INT 24h) and the part of its work that must
// wait until DOS has returned.
//
// Inside INT 24h DOS allows only INT 21h functions 01h-0Ch, 30h and 59h, and
// its own termination (answer 2) would leave the installation's temporary
// file behind. So the entry never terminates from inside DOS: a choice to
// end the program is recorded and answered "fail the call"; the DOS service
// that was failing returns, and after_dos_call() then removes the temporary
// file, changes to the root directory, sets the normal cursor and exits
// with status 2.
#pragma once
#include <cstdint>

#include "platform/dos_services.h"
#include "platform/dos/registers.h"

namespace dos_machine {

// The handler answers behind the assembly entry; vector 0x24 then points at
// the entry (INT 21h function 25h).
void install_critical_error(platform::dos::CriticalErrorHandler handler);

// True while the handler runs, inside DOS's critical-error call.
bool inside_critical_error();

// A directory change asked for while inside_critical_error(): it is carried
// out by after_dos_call(), outside the handler.
void defer_directory_change(const char* path);

// Called by every DOS file service once INT 21h has returned (dos_call does
// it): carries out a deferred directory change, and ends the program when
// the user chose to.
void after_dos_call();

// INT 21h for a call that is not a file service (memory, drives, keys):
// any call may meet a disk error, and the end the user chooses there is
// carried out as soon as DOS returns. True when DOS sets the carry flag.
inline bool int21_then_check(Registers& r) {
  const bool carry = int21(r);
  after_dos_call();
  return carry;
}

}  // namespace dos_machine
