#include "platform/host/files/errors.h"

#include <cerrno>

#include "platform/dos_services.h"

namespace host::files {
namespace {

// DOS codes that platform/dos.h does not name.
constexpr int16_t kInvalidFunction = 0x01;
constexpr int16_t kOutOfMemory = 0x08;
constexpr int16_t kInvalidAccess = 0x0C;
constexpr int16_t kNotSameDevice = 0x11;
constexpr int16_t kWriteProtected = 0x13;
constexpr int16_t kNotReady = 0x15;
constexpr int16_t kGeneralFailure = 0x1F;
constexpr int16_t kSharingViolation = 0x20;
constexpr int16_t kFileExists = 0x50;
constexpr int16_t kDiskFullCode = 0x27;

}  // namespace

int16_t dos_error(int error) {
  using namespace platform::dos;
  switch (error) {
    case 0: return 0;
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kErrorPathNotFound;
    case EMFILE:
    case ENFILE: return kErrorTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case ENOTEMPTY: return kErrorAccessDenied;
    case EBADF: return kErrorInvalidHandle;
    case ENOMEM: return kOutOfMemory;
    case EINVAL: return kInvalidAccess;
    case ENOSYS: return kInvalidFunction;
    case EXDEV: return kNotSameDevice;
    case EROFS: return kWriteProtected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return kNotReady;
    case EBUSY: return kSharingViolation;
    case EEXIST: return kFileExists;
    case ENOSPC:
    case EFBIG: return kDiskFullCode;
    default: return kGeneralFailure;  // EIO among them: DOS names no better cause
  }
}

int16_t fail_with(int16_t dos_code) {
  platform::dos::ERRNO = dos_code;
  platform::dos::_DOSERRNO = dos_code;
  return -1;
}

int16_t fail_from_errno() { return fail_with(dos_error(errno)); }

int16_t fail_from_close() {
  return errno == EIO ? fail_with(platform::dos::kErrorWriteFault) : fail_from_errno();
}

}  // namespace host::files
