// Handle services: _OPEN, _CREAT, _CLOSE over descriptors.
#include "platform/host/files/handles.h"

#include <fcntl.h>

#include <cerrno>
#include <limits>
#include <unordered_map>

#include "platform/dos_services.h"
#include "platform/host/files/errors.h"
#include "platform/host/files/open.h"

namespace host::files {
namespace {

// The program's open handles, each with whether it was opened for writing.
std::unordered_map<int, bool>& open_handles() {
  static std::unordered_map<int, bool> handles;
  return handles;
}

constexpr int kStandardHandles = 3;

// _OPEN's access values: read only, write only, read and write.
constexpr int16_t kAccessMask = 0x07;
constexpr int16_t kWriteOnly = 2;
constexpr int16_t kReadWrite = 4;

constexpr int16_t kReadOnlyAttribute = 0x01;

}  // namespace

int16_t adopt_descriptor(int fd, bool opened_for_writing) {
  if (fd > std::numeric_limits<int16_t>::max()) {
    (void)close_fd(fd, opened_for_writing);
    errno = EMFILE;
    return -1;
  }
  open_handles()[fd] = opened_for_writing;
  return static_cast<int16_t>(fd);
}

bool descriptor_of(int16_t handle, int* fd) {
  if (handle < 0) return false;
  if (handle >= kStandardHandles && open_handles().count(handle) == 0) return false;
  *fd = handle;
  return true;
}

bool release_handle(int16_t handle) {
  auto open = open_handles().find(handle);
  if (open == open_handles().end()) return false;
  const bool opened_for_writing = open->second;
  open_handles().erase(open);
  return opened_for_writing;
}

}  // namespace host::files

namespace platform::dos {

int16_t _OPEN(const char* path, int16_t access) {
  int flags;
  switch (access & host::files::kAccessMask) {
    case kOpenReadOnly: flags = O_RDONLY; break;
    case host::files::kWriteOnly: flags = O_WRONLY; break;
    case host::files::kReadWrite: flags = O_RDWR; break;
    default: return host::files::fail_with(host::files::dos_error(EINVAL));
  }
  int fd = host::files::open_dos_path(path, flags);
  if (fd < 0) return host::files::fail_from_errno();
  int16_t handle = host::files::adopt_descriptor(fd, flags != O_RDONLY);
  return handle < 0 ? host::files::fail_from_errno() : handle;
}

int16_t _CREAT(const char* path, int16_t attrib) {
  mode_t mode = (attrib & host::files::kReadOnlyAttribute) ? 0444 : 0666;
  int fd = host::files::open_dos_path(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (fd < 0) return host::files::fail_from_errno();
  int16_t handle = host::files::adopt_descriptor(fd, true);
  return handle < 0 ? host::files::fail_from_errno() : handle;
}

int16_t _CLOSE(int16_t handle) {
  int fd;
  // Only handles the program opened; the standard ones stay open.
  if (handle < host::files::kStandardHandles || !host::files::descriptor_of(handle, &fd)) {
    return host::files::fail_with(kErrorInvalidHandle);
  }
  // The handle is forgotten first: the descriptor is gone even when close fails.
  const bool for_writing = host::files::release_handle(handle);
  return host::files::close_fd(fd, for_writing) == 0 ? 0 : host::files::fail_from_close();
}

}  // namespace platform::dos
