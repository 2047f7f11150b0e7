/*
 * Translates host errno values into DOS error codes and records them in ERRNO and _DOSERRNO.
 * fail_with is the common failure exit of the file services: it sets both variables to the same
 * code and returns -1, and fail_from_errno and fail_from_close feed it a translated errno.
 */
#include "platform/host/files/errors.h"

#include <cerrno>

#include "platform/dos_services.h"

namespace host::files {

int16_t dos_error(int error) {
  using namespace platform::dos;
  switch (error) {
    // 0 maps to 0, so fail_from_errno with errno clear still returns -1 but records code 0.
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
    case ENOMEM: return kErrorOutOfMemory;
    case EINVAL: return kErrorInvalidAccess;
    case ENOSYS: return kErrorInvalidFunction;
    case EXDEV: return kErrorNotSameDevice;
    case EROFS: return kErrorWriteProtected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return kErrorNotReady;
    case EBUSY: return kErrorSharingViolation;
    case EEXIST: return kErrorFileExists;
    case ENOSPC:
    case EFBIG: return kErrorNoDiskSpace;
    // Any errno not listed above also ends here.
    default: return kErrorGeneralFailure;  // EIO among them: DOS names no better cause
  }
}

int16_t fail_with(int16_t dos_code) {
  platform::dos::ERRNO = dos_code;
  platform::dos::_DOSERRNO = dos_code;
  return -1;
}

int16_t fail_from_errno() { return fail_with(dos_error(errno)); }

int16_t fail_from_close() {
  // On close, EIO becomes a write fault rather than the general failure dos_error would give.
  return errno == EIO ? fail_with(platform::dos::kErrorWriteFault) : fail_from_errno();
}

}  // namespace host::files
