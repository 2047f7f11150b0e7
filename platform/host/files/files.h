// What the host's DOS file services show of themselves beyond the DOS
// services: disk errors, and hooks for tests (failures that come as from a
// disk, the number of directory searches still holding state).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace host::files {

// The kinds of system call the DOS file services make. They are made through
// the plain libc symbols named below (open, never openat; stat and fstat;
// readdir, never getdents), so an LD_PRELOAD shim sees every one of them.
enum class Call {
  kOpen,       // open
  kRead,       // read
  kWrite,      // write, ftruncate
  kSeek,       // lseek
  kSync,       // fsync: a descriptor's written data to the disk, before its close
  kClose,      // close: made once, never retried (it frees the descriptor)
  kStat,       // stat, fstat
  kTime,       // futimens
  kRename,     // rename
  kUnlink,     // unlink
  kDirectory,  // opendir, readdir, closedir; stat of a directory, lstat of a name in it
  kChdir,      // chdir
  kCount,
};

// After the next `skip` calls of `call` go through, the `times` calls that
// follow fail with `error` (an errno value) before they reach the system; a
// close still releases its descriptor, as Linux does.
void inject_failure(Call call, int error, int times, int skip = 0);
void clear_injected_failures();

// EIO, EROFS, ENOMEDIUM, ENXIO and ENODEV: what DOS would call a disk error.
bool is_disk_error(int error);

// One DOS read or write through a handle: what was asked and what moved.
struct Transfer {
  bool write;
  int16_t handle;
  uint16_t asked;
  uint16_t moved;
};
// Appends every transfer to `log` from now on (null: no more); tests count
// the reads and writes a copy makes.
void record_transfers(std::vector<Transfer>* log);

// Directory searches that hold state: begun, with results still to give.
size_t open_searches();

}  // namespace host::files
