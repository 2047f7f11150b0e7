// DOS functions 3Fh and 40h: reading and writing through a handle.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dos_services.h"
#include "platform/host/files/errors.h"
#include "platform/host/files/files.h"
#include "platform/host/files/handles.h"
#include "platform/host/files/syscall.h"

namespace host::files {
namespace {
std::vector<Transfer>* transfer_log = nullptr;
}  // namespace

void record_transfers(std::vector<Transfer>* log) { transfer_log = log; }

}  // namespace host::files

namespace platform::dos {
namespace {

uint16_t logged(bool write, int16_t handle, uint16_t asked, uint16_t moved) {
  if (host::files::transfer_log != nullptr) {
    host::files::transfer_log->push_back({write, handle, asked, moved});
  }
  return moved;
}

uint16_t failed_transfer(int16_t code, int16_t* error) {
  host::files::fail_with(code);
  if (error != nullptr) *error = code;
  return 0;
}

uint16_t done(uint16_t moved, int16_t* error) {
  if (error != nullptr) *error = 0;
  return moved;
}

// EIO is a read fault or a write fault, as DOS tells them apart; a handle
// known to be open that refuses the direction was opened without that access.
int16_t transfer_error(int error, int16_t fault) {
  if (error == EIO) return fault;
  if (error == EBADF) return kErrorAccessDenied;
  return host::files::dos_error(error);
}

bool is_full_disk(int error) { return error == ENOSPC || error == EFBIG; }

// A write of no bytes sets the file's end at the current position, as on
// DOS; on a device or pipe it does nothing.
uint16_t truncate_here(int fd, int16_t* error) {
  using host::files::Call;
  using host::files::guarded;
  struct stat status;
  if (guarded(Call::kStat, [&] { return ::fstat(fd, &status); }) != 0) {
    return failed_transfer(transfer_error(errno, kErrorWriteFault), error);
  }
  if (!S_ISREG(status.st_mode)) return done(0, error);
  off_t here = guarded(Call::kSeek, [&] { return ::lseek(fd, 0, SEEK_CUR); });
  if (here < 0 || guarded(Call::kWrite, [&] { return ::ftruncate(fd, here); }) != 0) {
    return failed_transfer(transfer_error(errno, kErrorWriteFault), error);
  }
  return done(0, error);
}

}  // namespace

uint16_t READ_HANDLE(int16_t handle, void* buffer, uint16_t count, int16_t* error) {
  int fd;
  if (!host::files::descriptor_of(handle, &fd)) return failed_transfer(kErrorInvalidHandle, error);
  auto* bytes = static_cast<uint8_t*>(buffer);
  uint16_t moved = 0;
  while (moved < count) {
    ssize_t got = host::files::guarded(host::files::Call::kRead,
                                       [&] { return ::read(fd, bytes + moved, count - moved); });
    if (got < 0) return failed_transfer(transfer_error(errno, kErrorReadFault), error);
    if (got == 0) break;  // end of file
    moved = static_cast<uint16_t>(moved + got);
  }
  return logged(false, handle, count, done(moved, error));
}

uint16_t WRITE_HANDLE(int16_t handle, const void* buffer, uint16_t count, int16_t* error) {
  int fd;
  if (!host::files::descriptor_of(handle, &fd)) return failed_transfer(kErrorInvalidHandle, error);
  if (count == 0) return logged(true, handle, 0, truncate_here(fd, error));
  auto* bytes = static_cast<const uint8_t*>(buffer);
  uint16_t moved = 0;
  while (moved < count) {
    ssize_t put = host::files::guarded(host::files::Call::kWrite,
                                       [&] { return ::write(fd, bytes + moved, count - moved); });
    if (put < 0 && is_full_disk(errno)) break;  // DOS: success with a short count
    if (put < 0) return failed_transfer(transfer_error(errno, kErrorWriteFault), error);
    if (put == 0) break;
    moved = static_cast<uint16_t>(moved + put);
  }
  return logged(true, handle, count, done(moved, error));
}

}  // namespace platform::dos
