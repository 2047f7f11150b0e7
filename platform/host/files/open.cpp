#include "platform/host/files/open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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

}  // namespace

int open_dos_path(const char* dos_path, int flags, mode_t mode) {
  std::string host_path;
  if (!resolve(dos_path, &host_path)) return -1;
  int fd = guarded(Call::kOpen, [&] { return ::open(host_path.c_str(), flags | O_CLOEXEC, mode); });
  if (fd < 0) return -1;
  if (!is_file(fd)) {
    int error = errno;
    (void)close_fd(fd);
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

// Only a descriptor open for writing can hold data still to reach the disk.
bool open_for_writing(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// Puts the written data on the disk. Unlike the close after it, this can be
// repeated, so a disk error here is the one the user may retry. A descriptor
// that cannot be synchronised (a pipe, a terminal) has nothing to flush.
int flush(int fd) {
  if (!open_for_writing(fd)) return 0;
  if (guarded(Call::kSync, [&] { return ::fsync(fd); }) == 0 || errno == EINVAL) return 0;
  return -1;
}

}  // namespace

int close_fd(int fd) {
  const int flushed = flush(fd);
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
