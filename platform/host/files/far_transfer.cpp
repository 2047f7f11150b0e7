// DOS functions 42h, 3Fh and 40h for the DOS call library: seeking, and
// transfers between a handle and the emulated PC's memory through a host
// buffer.
#include "platform/host/files/handles.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dos_services.h"
#include "platform/doscalls_services.h"
#include "platform/host/program/program.h"
#include "platform/host/program/farcopy.h"
#include "platform/host/files/errors.h"
#include "platform/host/files/syscall.h"

namespace host::program {
namespace {

constexpr int16_t kInvalidFunction = 1;
constexpr off_t kLargestPosition = 0xFFFFFFFF;

std::vector<uint16_t>& transfer_log() {
  static std::vector<uint16_t> log;
  return log;
}

}  // namespace

std::vector<uint16_t> transfers() { return transfer_log(); }
void clear_transfers() { transfer_log().clear(); }

}  // namespace host::program

namespace platform::doscalls_services {

bool SEEK_HANDLE(int16_t handle, uint32_t offset, uint8_t origin, uint32_t* position) {
  int fd;
  if (!host::files::descriptor_of(handle, &fd)) {
    host::files::fail_with(platform::dos::kErrorInvalidHandle);
    return false;
  }
  if (origin > kFromEnd) {
    host::files::fail_with(host::program::kInvalidFunction);
    return false;
  }
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  // From the start the offset is unsigned; otherwise it may go back.
  off_t distance = origin == kFromStart ? static_cast<off_t>(offset)
                                        : static_cast<off_t>(static_cast<int32_t>(offset));
  off_t moved = host::files::guarded(host::files::Call::kSeek,
                                     [&] { return ::lseek(fd, distance, kWhence[origin]); });
  if (moved < 0) {
    host::files::fail_from_errno();
    return false;
  }
  if (moved > host::program::kLargestPosition) {  // beyond what DOS can tell
    host::files::fail_with(host::files::dos_error(EOVERFLOW));
    return false;
  }
  *position = static_cast<uint32_t>(moved);
  return true;
}

uint16_t READ_FAR(int16_t handle, FarPtr buffer, uint16_t count, int16_t* error) {
  host::program::transfer_log().push_back(count);
  std::vector<uint8_t> bytes(count);
  uint16_t moved = platform::dos::READ_HANDLE(handle, bytes.data(), count, error);
  host::program::copy_to_far(buffer, bytes.data(), moved);
  return moved;
}

uint16_t WRITE_FAR(int16_t handle, FarPtr buffer, uint16_t count, int16_t* error) {
  host::program::transfer_log().push_back(count);
  std::vector<uint8_t> bytes(count);
  host::program::copy_from_far(bytes.data(), buffer, count);
  return platform::dos::WRITE_HANDLE(handle, bytes.data(), count, error);
}

}  // namespace platform::doscalls_services
