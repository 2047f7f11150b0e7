#include "platform/host/files/pending_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/host/process.h"

namespace host::files {
namespace {

constexpr std::size_t kMostKeptBytes = 512;

// Plain data, so that the exit work of a signal can use it.
struct Pending {
  volatile sig_atomic_t active;
  int fd;
  off_t offset;
  off_t old_size;
  std::size_t count;
  ssize_t kept;  // bytes of `old` the file held there
  unsigned char old[kMostKeptBytes];
};
Pending pending;

}  // namespace

void keep_before_write(int fd, std::size_t count) {
  static bool registered = false;
  pending.active = 0;
  if (count > kMostKeptBytes) return;
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return;
  const off_t offset = ::lseek(fd, 0, SEEK_CUR);
  if (offset < 0) return;
  const ssize_t kept = ::pread(fd, pending.old, count, offset);
  if (kept < 0) return;  // nothing to put back from: the write goes on unguarded
  pending.fd = fd;
  pending.offset = offset;
  pending.old_size = status.st_size;
  pending.count = count;
  pending.kept = kept;
  if (!registered) {
    registered = true;
    host::process::at_exit([] { (void)put_back_pending_write(); });
  }
  pending.active = 1;
}

bool put_back_pending_write() {
  if (pending.active == 0) return false;
  pending.active = 0;
  const int saved = errno;
  if (pending.kept > 0) (void)::pwrite(pending.fd, pending.old, pending.kept, pending.offset);
  if (pending.old_size < pending.offset + static_cast<off_t>(pending.count)) {
    (void)::ftruncate(pending.fd, pending.old_size);
  }
  errno = saved;
  return true;
}

void forget_pending_write() { pending.active = 0; }

}  // namespace host::files
