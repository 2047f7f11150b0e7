// A write in progress on a regular file, with the bytes it replaces. A write
// the system moves only part of (network and FUSE file systems do) is
// finished by further writes; should one of those fail, or the program end
// meanwhile (the user's ESC in the disk-error dialog, an ending signal), the
// bytes already moved are put back, so the file holds all its old bytes or
// all the new ones.
#pragma once
#include <cstddef>

namespace host::files {

// Before writing `count` bytes at the current position of `fd`: keeps what
// the file holds there. Small writes only (the header words), one at a time.
void keep_before_write(int fd, std::size_t count);

// Puts the kept bytes back (and the file's old end); async-signal-safe.
// False when nothing was kept (a large write, or no regular file).
bool put_back_pending_write();

// The write is complete: nothing to put back.
void forget_pending_write();

}  // namespace host::files
