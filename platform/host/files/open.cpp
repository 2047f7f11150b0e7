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

int close_fd(int fd) {
  bool closed = false;
  return guarded(
      Call::kClose,
      [&] {
        if (closed) {
          errno = EBADF;
          return -1;
        }
        closed = true;
        return ::close(fd);
      },
      true);
}

}  // namespace host::files
