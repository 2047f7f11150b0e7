#include "platform/host/files/open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/host/files/path.h"
#include "platform/host/files/syscall.h"

namespace host::files {
namespace {

// False, with errno set, when the descriptor cannot be looked at.
bool is_file(int fd) {
  struct stat status;
  if (guarded(Call::kStat, [&] { return ::fstat(fd, &status); }) != 0) return false;
  if (!S_ISDIR(status.st_mode)) return true;
  errno = EISDIR;  // DOS opens no directory as a file
  return false;
}

int open_host_path(const char* host_path, int flags, mode_t mode) {
  return guarded(Call::kOpen, [&] { return ::open(host_path, flags | O_CLOEXEC, mode); });
}

// A plain name in the current directory ("DRV.COM", no drive, no
// separator) is the host's name spelt the same way, when one exists: the
// spelling that name lookup finds first. Opening it straight away spares
// the lookup; only ENOENT leaves the choice to the lookup of every case.
// Creation always looks up first, so that an existing name of another case
// is reused rather than a second file made.
bool may_open_as_spelt(std::string_view dos_path, int flags) {
  if ((flags & O_CREAT) != 0 || dos_path.empty() || dos_path == "." || dos_path == "..") {
    return false;
  }
  for (char c : dos_path) {
    if (c == '\\' || c == '/' || c == ':') return false;
  }
  return true;
}

int open_found(const char* dos_path, int flags, mode_t mode) {
  const bool tried_as_spelt = may_open_as_spelt(dos_path, flags);
  if (tried_as_spelt) {
    int fd = open_host_path(dos_path, flags, mode);
    if (fd >= 0 || errno != ENOENT) return fd;
  }
  std::string host_path;
  if (!resolve(dos_path, &host_path)) return -1;
  // The lookup may find that very spelling (a link to nowhere): its open
  // has answered already.
  if (tried_as_spelt && host_path == dos_path) {
    errno = ENOENT;
    return -1;
  }
  return open_host_path(host_path.c_str(), flags, mode);
}

}  // namespace

int open_dos_path(const char* dos_path, int flags, mode_t mode) {
  int fd = open_found(dos_path, flags, mode);
  if (fd < 0) return -1;
  // Opening a directory for writing fails by itself (EISDIR); for reading
  // it succeeds, so only then is the descriptor looked at.
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  if (!writing && !is_file(fd)) {
    int error = errno;
    (void)close_fd(fd, writing);
    errno = error;
    return -1;
  }
  return fd;
}

bool is_read_only(const std::string& host_path) {
  struct stat status;
  if (guarded(Call::kStat, [&] { return ::lstat(host_path.c_str(), &status); }) != 0) return false;
  return S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) == 0;
}

namespace {

// Puts the written data on the disk. Unlike the close after it, this can be
// repeated, so a disk error here is the one the user may retry. Only a
// descriptor open for writing can hold data still to reach the disk; one
// that cannot be synchronised (a pipe, a terminal) has nothing to flush.
int flush(int fd, bool opened_for_writing) {
  if (!opened_for_writing) return 0;
  if (guarded(Call::kSync, [&] { return ::fsync(fd); }) == 0 || errno == EINVAL) return 0;
  return -1;
}

}  // namespace

int close_fd(int fd, bool opened_for_writing) {
  const int flushed = flush(fd, opened_for_writing);
  const int flush_error = errno;
  // Linux releases the descriptor even when close fails, so the close is
  // made once and never offered for a retry: its error is the answer.
  int closed;
  if (take_injected(Call::kClose)) {
    const int injected = errno;
    (void)::close(fd);
    errno = injected;
    closed = -1;
  } else {
    closed = ::close(fd);
    if (closed != 0 && errno == EINTR) closed = 0;  // released all the same, and flushed before
  }
  if (flushed != 0) {
    errno = flush_error;
    return -1;
  }
  return closed;
}

}  // namespace host::files
