// Copying one file with its date and time. The bytes go to a temporary file
// in the destination's directory, which replaces the destination only once
// it is complete: a failed copy never leaves a partial destination, and a
// destination that already exists stays as it was.
#include "copy/copy.h"
#include "copy/farread.h"
#include "copy/report.h"
#include "platform/dos_services.h"
#include "platform/text.h"

namespace install {

int16_t SRCHANDLE = -1;
int16_t DESTHANDLE = -1;
uint8_t* BUFFER = nullptr;

namespace {

namespace dos = platform::dos;

constexpr uint16_t kBufferBytes = 0xFE00;  // 127 sectors of 512 bytes
constexpr int16_t kOutOfMemory = 0x08;
constexpr int kPathBytes = 80;

char TEMPNAME[kPathBytes];  // the temporary file while it exists, else empty

// The directory part of `path` (through its last separator), or empty.
void directory_of(const char* path, char* dir) {
  uint16_t keep = 0;
  for (uint16_t n = 0; path[n] != '\0'; ++n) {
    if (path[n] == '\\' || path[n] == '/' || path[n] == ':') keep = n + 1;
  }
  if (keep >= kPathBytes) keep = 0;
  platform::text::copy_bytes(dir, path, keep);
  dir[keep] = '\0';
}

// True when `destname` exists with DOS's read-only attribute: it can be
// neither created over nor deleted, so nothing is read or written for it.
bool read_only_destination(const char* destname) {
  dos::ffblk fb;
  if (dos::FINDFIRST(destname, &fb, 0) != 0) return false;
  return (fb.ff_attrib & dos::kAttributeReadOnly) != 0;
}

// Releases everything, takes the temporary file away and tells the user.
int16_t failed(const char* destname, const char* culprit) {
  const int16_t error = dos::ERRNO;
  __CLEANUP();
  if (TEMPNAME[0] != '\0') {
    dos::UNLINK(TEMPNAME);
    TEMPNAME[0] = '\0';
  }
  REPORTFAILURE(destname, culprit, error);
  return -1;
}

// The destination is missing and the temporary file holds the new copy:
// it stays, and the machine has told the user where both copies are.
int16_t kept_as_temporary() {
  TEMPNAME[0] = '\0';
  return -1;
}

enum class Transfer { kDone, kReadFailed, kWriteFailed };

// Chunks of the buffer's size, up to and including one empty read and write.
Transfer transfer() {
  int16_t BytesRead;
  do {
    BytesRead = _FARREAD(SRCHANDLE, BUFFER, kBufferBytes);
    if (BytesRead == -1) return Transfer::kReadFailed;
    if (_FARWRITE(DESTHANDLE, BUFFER, BytesRead) == -1) return Transfer::kWriteFailed;
  } while (BytesRead != 0);
  return Transfer::kDone;
}

}  // namespace

void __CLEANUP() {
  if (SRCHANDLE != -1) dos::_CLOSE(SRCHANDLE);
  if (DESTHANDLE != -1) dos::_CLOSE(DESTHANDLE);
  if (BUFFER != nullptr) dos::FARFREE(BUFFER);
  SRCHANDLE = -1;
  DESTHANDLE = -1;
  BUFFER = nullptr;
}

int16_t FILECOPY(const char* sourcename, const char* destname) {
  dos::ERRNO = 0;
  TEMPNAME[0] = '\0';
  if (read_only_destination(destname)) {
    dos::ERRNO = dos::kErrorAccessDenied;
    return failed(destname, nullptr);
  }
  SRCHANDLE = dos::_OPEN(sourcename, dos::kOpenReadOnly);
  if (SRCHANDLE == -1) return failed(destname, sourcename);
  dos::ftime ft;
  if (dos::GETFTIME(SRCHANDLE, &ft) != 0) return failed(destname, sourcename);

  char dir[kPathBytes];
  directory_of(destname, dir);
  DESTHANDLE = dos::CREATTEMP(dir);
  if (DESTHANDLE == -1) return failed(destname, nullptr);
  platform::text::copy(TEMPNAME, dir);

  BUFFER = static_cast<uint8_t*>(dos::FARMALLOC(kBufferBytes));
  if (BUFFER == nullptr) {
    dos::ERRNO = kOutOfMemory;
    return failed(destname, nullptr);
  }
  const Transfer result = transfer();
  if (result == Transfer::kReadFailed) return failed(destname, sourcename);
  if (result == Transfer::kWriteFailed) return failed(destname, nullptr);

  dos::SETFTIME(DESTHANDLE, &ft);  // a copy with another date is still the driver
  // The last data may only reach the disk when the handle closes.
  const int16_t closed = dos::_CLOSE(DESTHANDLE);
  DESTHANDLE = -1;
  if (closed != 0) return failed(destname, nullptr);
  __CLEANUP();
  const int16_t renamed = dos::RENAME(TEMPNAME, destname);
  if (renamed == dos::kRenameTargetGone) return kept_as_temporary();
  if (renamed != 0) return failed(destname, nullptr);
  TEMPNAME[0] = '\0';
  return 0;
}

}  // namespace install
