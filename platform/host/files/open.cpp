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

bool is_directory(int fd) {
  struct stat status;
  return guarded(Call::kStat, [&] { return ::fstat(fd, &status); }) == 0 &&
         S_ISDIR(status.st_mode);
}

}  // namespace

int open_dos_path(const char* dos_path, int flags, mode_t mode) {
  std::string host_path;
  if (!resolve(dos_path, &host_path)) return -1;
  int fd = guarded(Call::kOpen, [&] { return ::open(host_path.c_str(), flags | O_CLOEXEC, mode); });
  if (fd < 0) return -1;
  if (is_directory(fd)) {  // DOS opens no directory as a file
    (void)close_fd(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

int close_fd(int fd) {
  bool closed = false;
  return guarded(Call::kClose, [&] {
    if (closed) {
      errno = EBADF;
      return -1;
    }
    closed = true;
    return ::close(fd);
  });
}

}  // namespace host::files
