/*
 * Converts between host time_t, the packed DOS date and time words and the ftime record. pack_time
 * goes through localtime_r and holds values to the DOS range; unpack_time rebuilds a struct tm and
 * leaves daylight saving to mktime. GETFTIME reads st_mtime with fstat and packs it, while
 * SETFTIME unpacks the caller's stamp and sets only the modification time with futimens. Both map
 * the handle to a descriptor with descriptor_of first and report failures through fail_with.
 */
#include "platform/host/files/dostime.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/host/files/errors.h"
#include "platform/host/files/handles.h"
#include "platform/host/files/syscall.h"

namespace host::files {
namespace {

constexpr int kFirstYear = 1980;
// Seven bits of year offset give 0 to 127, so 1980 + 127 = 2107.
constexpr int kLastYear = kFirstYear + 127;

}  // namespace

PackedTime pack_time(time_t seconds) {
  struct tm local;
  // A time localtime_r cannot convert is treated like one before 1980.
  if (localtime_r(&seconds, &local) == nullptr) return {0, (1 << 5) | 1};
  int year = local.tm_year + 1900;
  if (year < kFirstYear) return {0, (1 << 5) | 1};  // 1980-01-01 00:00:00
  // Later times become 23:59:58 on 2107-12-31: seconds field 29 stands for 58 seconds.
  if (year > kLastYear) return {(23 << 11) | (59 << 5) | 29, (127 << 9) | (12 << 5) | 31};
  // Two-second steps round down: 13:45:37 packs a seconds field of 18.
  int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
  return {static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (second / 2)),
          static_cast<uint16_t>(((year - kFirstYear) << 9) | ((local.tm_mon + 1) << 5) |
                                local.tm_mday)};
}

time_t unpack_time(PackedTime packed) {
  struct tm local = {};
  local.tm_sec = (packed.time & 0x1F) * 2;
  local.tm_min = (packed.time >> 5) & 0x3F;
  local.tm_hour = packed.time >> 11;
  local.tm_mday = packed.date & 0x1F;
  local.tm_mon = ((packed.date >> 5) & 0x0F) - 1;
  local.tm_year = (packed.date >> 9) + kFirstYear - 1900;
  local.tm_isdst = -1;  // whichever applies on that day
  // mktime brings out-of-range fields into range, so month 0 becomes December of the year before;
  // -1 comes back when no time_t fits.
  return mktime(&local);
}

PackedTime from_ftime(const platform::dos::ftime& stamp) {
  // The ftime fields hold the packed values as they are: ft_tsec is seconds / 2 and ft_year counts
  // from 1980, so plain shifts rebuild both words.
  return {static_cast<uint16_t>((stamp.ft_hour << 11) | (stamp.ft_min << 5) | stamp.ft_tsec),
          static_cast<uint16_t>((stamp.ft_year << 9) | (stamp.ft_month << 5) | stamp.ft_day)};
}

platform::dos::ftime to_ftime(PackedTime packed) {
  platform::dos::ftime stamp;
  stamp.ft_tsec = packed.time & 0x1F;
  stamp.ft_min = (packed.time >> 5) & 0x3F;
  stamp.ft_hour = packed.time >> 11;
  stamp.ft_day = packed.date & 0x1F;
  stamp.ft_month = (packed.date >> 5) & 0x0F;
  stamp.ft_year = packed.date >> 9;
  return stamp;
}

}  // namespace host::files

namespace platform::dos {

int16_t GETFTIME(int16_t handle, ftime* stamp) {
  int fd;
  if (!host::files::descriptor_of(handle, &fd)) return host::files::fail_with(kErrorInvalidHandle);
  struct stat status;
  if (host::files::guarded(host::files::Call::kStat, [&] { return ::fstat(fd, &status); }) != 0) {
    return host::files::fail_from_errno();
  }
  *stamp = host::files::to_ftime(host::files::pack_time(status.st_mtime));
  return 0;
}

// Sets the last-write time through the descriptor, so the stamp stays when
// a handle open for writing is closed afterwards.
int16_t SETFTIME(int16_t handle, const ftime* stamp) {
  int fd;
  if (!host::files::descriptor_of(handle, &fd)) return host::files::fail_with(kErrorInvalidHandle);
  time_t when = host::files::unpack_time(host::files::from_ftime(*stamp));
  // mktime's -1 is taken as failure and reported as the DOS code for EINVAL.
  if (when == static_cast<time_t>(-1))
    return host::files::fail_with(host::files::dos_error(EINVAL));
  // UTIME_OMIT leaves the access time alone; the second entry sets the modification time in whole
  // seconds.
  struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  if (host::files::guarded(host::files::Call::kTime, [&] { return ::futimens(fd, times); }) != 0) {
    return host::files::fail_from_errno();
  }
  return 0;
}

}  // namespace platform::dos
