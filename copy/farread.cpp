// Raw reads and writes on DOS handles (functions 3Fh and 40h) into the copy's
// far transfer buffer.
#include "copy/farread.h"

#include "platform/dos_services.h"

namespace install {

namespace {

int16_t fail(int16_t code) {
  platform::dos::ERRNO = code;
  platform::dos::_DOSERRNO = code;
  return -1;
}

}  // namespace

int16_t _FARREAD(uint16_t HANDLE, void* BUF, uint16_t LEN) {
  int16_t error = 0;
  const uint16_t count = platform::dos::READ_HANDLE(static_cast<int16_t>(HANDLE), BUF, LEN, &error);
  if (error != 0) return fail(error);
  return static_cast<int16_t>(count);
}

// A write that DOS reports done but short is a full disk.
int16_t _FARWRITE(uint16_t HANDLE, const void* BUF, uint16_t LEN) {
  int16_t error = 0;
  const uint16_t count =
      platform::dos::WRITE_HANDLE(static_cast<int16_t>(HANDLE), BUF, LEN, &error);
  if (error != 0) return fail(error);
  if (count < LEN) return fail(platform::dos::kErrorDiskFull);
  return static_cast<int16_t>(count);
}

}  // namespace install
