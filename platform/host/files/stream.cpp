// Streams: FOPEN and friends, unbuffered over a descriptor, so nothing is
// ever pending at FCLOSE and no byte is translated.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "platform/dos_services.h"
#include "platform/host/files/errors.h"
#include "platform/host/files/pending_write.h"
#include "platform/host/files/open.h"
#include "platform/host/files/syscall.h"

namespace platform::dos {

struct Stream {
  int fd;
  bool can_read;
  bool can_write;
};

namespace {

// "r", "w" or "a", then any of '+', 'b' and 't'. False for anything else.
bool open_flags(std::string_view mode, int* flags) {
  if (mode.empty()) return false;
  bool update = mode.substr(1).find('+') != std::string_view::npos;
  if (mode.substr(1).find_first_not_of("+bt") != std::string_view::npos) return false;
  switch (mode[0]) {
    case 'r': *flags = update ? O_RDWR : O_RDONLY; return true;
    case 'w': *flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; return true;
    case 'a': *flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; return true;
    default: return false;
  }
}

using host::files::Call;
using host::files::guarded;

}  // namespace

Stream* FOPEN(const char* path, const char* mode) {
  int flags;
  if (path == nullptr || mode == nullptr || !open_flags(mode, &flags)) {
    host::files::fail_with(host::files::dos_error(EINVAL));
    return nullptr;
  }
  int fd = host::files::open_dos_path(path, flags);
  if (fd < 0) {
    host::files::fail_from_errno();
    return nullptr;
  }
  int access = flags & O_ACCMODE;
  return new Stream{fd, access != O_WRONLY, access != O_RDONLY};
}

int16_t FSEEK(Stream* stream, int32_t offset, int16_t whence) {
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (stream == nullptr || whence < 0 || whence > 2) {
    return host::files::fail_with(host::files::dos_error(EINVAL));
  }
  off_t moved = guarded(Call::kSeek, [&] { return ::lseek(stream->fd, offset, kWhence[whence]); });
  return moved < 0 ? host::files::fail_from_errno() : 0;
}

uint16_t FREAD(void* buffer, uint16_t size, uint16_t count, Stream* stream) {
  if (stream == nullptr || !stream->can_read || size == 0) return 0;
  size_t wanted = static_cast<size_t>(size) * count;
  auto* bytes = static_cast<uint8_t*>(buffer);
  size_t moved = 0;
  while (moved < wanted) {
    ssize_t got =
        guarded(Call::kRead, [&] { return ::read(stream->fd, bytes + moved, wanted - moved); });
    if (got < 0) host::files::fail_from_errno();
    if (got <= 0) break;
    moved += static_cast<size_t>(got);
  }
  return static_cast<uint16_t>(moved / size);
}

uint16_t FWRITE(const void* buffer, uint16_t size, uint16_t count, Stream* stream) {
  if (stream == nullptr || !stream->can_write || size == 0) return 0;
  size_t wanted = static_cast<size_t>(size) * count;
  auto* bytes = static_cast<const uint8_t*>(buffer);
  size_t moved = 0;
  // A write that moves part of the bytes is finished before anything else;
  // one that cannot be finished puts the old bytes back, here or, should the
  // program end in the disk-error dialog, on the way out.
  host::files::keep_before_write(stream->fd, wanted);
  while (moved < wanted) {
    ssize_t put =
        guarded(Call::kWrite, [&] { return ::write(stream->fd, bytes + moved, wanted - moved); });
    if (put < 0) host::files::fail_from_errno();
    if (put <= 0) break;
    moved += static_cast<size_t>(put);
  }
  if (moved < wanted && moved > 0 && host::files::put_back_pending_write()) moved = 0;
  host::files::forget_pending_write();
  return static_cast<uint16_t>(moved / size);
}

int16_t FCLOSE(Stream* stream) {
  if (stream == nullptr) return host::files::fail_with(kErrorInvalidHandle);
  const int fd = stream->fd;
  const bool for_writing = stream->can_write;
  delete stream;
  return host::files::close_fd(fd, for_writing) == 0 ? 0 : host::files::fail_from_close();
}

}  // namespace platform::dos
