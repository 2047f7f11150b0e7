// The watchers of hooks.S and the vectors they sit on.
#pragma once
#include <cstdint>

#include "platform/machine.h"

extern "C" {
void transfer_hook();
void tick_hook();
extern platform::machine::FarPtr hook_old21;
extern volatile uint16_t hook_transfer_count;
extern volatile uint16_t hook_transfer_sizes[16];
extern volatile uint16_t hook_fail_at;  // 1-based transfer to fail; 0 none
extern volatile uint16_t hook_fail_error;
extern volatile uint8_t hook_fail_short;
extern platform::machine::FarPtr hook_old8;
extern volatile uint16_t hook_ticks;
}

namespace calls_test {

// The program's own address of a routine of hooks.S, in the code segment.
platform::machine::FarPtr code_address(void (*routine)());

void watch_transfers();  // transfer_hook on INT 21h, nothing recorded yet
void stop_watching_transfers();
void clear_transfers();
// The next transfers let `skip` through and fail the one after: with
// `error`, or short when `error` is 0.
void fail_transfer(uint16_t skip, uint16_t error);

}  // namespace calls_test
