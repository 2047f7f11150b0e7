/*
 * Swaps the INT 21h vector between DOS's handler and transfer_hook through DOS functions 35h and
 * 25h, and sets the shared counters that the hook reads. watch_transfers resets the counters and
 * saves the old vector in hook_old21 before installing the hook, so stop_watching_transfers can
 * put it back. fail_transfer arms a later transfer to fail.
 */
#include "tests/dos/doscalls/hooks.h"

#include <cstddef>

namespace calls_test {
namespace {

using platform::machine::FarPtr;

FarPtr get_vector(uint8_t vector) {
  uint16_t ax = 0x3500 | vector;
  uint16_t bx;
  uint16_t es;
  // Function 35h returns the vector's segment in ES, so ES is saved before the call and restored
  // after its value is copied out.
  asm volatile("pushw %%es\n\tint $0x21\n\tmov %%es, %[es]\n\tpopw %%es"
               : "+a"(ax), "=b"(bx), [es] "=r"(es)
               :
               : "cc");
  return {bx, es};
}

// DS:DX the handler; DS is the program's for a routine of its own.
void set_vector(uint8_t vector, FarPtr handler) {
  uint16_t ax = 0x2500 | vector;
  asm volatile("pushw %%ds\n\tmov %[segment], %%ds\n\tint $0x21\n\tpopw %%ds"
               : "+a"(ax)
               : "d"(handler.offset), [segment] "S"(handler.segment)
               : "cc", "memory");
}

uint16_t code_segment() {
  uint16_t cs;
  asm volatile("mov %%cs, %0" : "=r"(cs));
  return cs;
}

}  // namespace

FarPtr code_address(void (*routine)()) {
  return {static_cast<uint16_t>(reinterpret_cast<uintptr_t>(routine)), code_segment()};
}

void watch_transfers() {
  clear_transfers();
  hook_old21 = get_vector(0x21);
  set_vector(0x21, code_address(transfer_hook));
}

void stop_watching_transfers() { set_vector(0x21, hook_old21); }

void clear_transfers() {
  hook_transfer_count = 0;
  hook_fail_at = 0;
}

void fail_transfer(uint16_t skip, uint16_t error) {
  hook_fail_error = error;
  hook_fail_short = error == 0 ? 1 : 0;
  // With 5 transfers counted and skip 2, hook_fail_at becomes 8: transfers 6 and 7 pass and the
  // eighth, counted from 1, fails.
  hook_fail_at = static_cast<uint16_t>(hook_transfer_count + skip + 1);
}

}  // namespace calls_test
