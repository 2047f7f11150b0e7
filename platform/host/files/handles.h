// DOS file handles on the host: small 16-bit numbers that stand for the
// descriptors the handle services opened.
#pragma once
#include <cstdint>

namespace host::files {

// A handle for a freshly opened descriptor, or -1 (and the descriptor is
// closed) when it does not fit a DOS handle. Whether it was opened for
// writing is kept with it: only then has its close data to flush.
int16_t adopt_descriptor(int fd, bool opened_for_writing);

// The descriptor behind a handle the program may use: one it opened, or the
// standard handles 0 to 2. False for any other handle.
bool descriptor_of(int16_t handle, int* fd);

// Forgets a handle; its descriptor is the caller's to close. True when it
// was opened for writing.
bool release_handle(int16_t handle);

}  // namespace host::files
