// File date and time as DOS packs them: local time in 2-second steps, years
// 1980 to 2107.
#pragma once
#include <cstdint>
#include <ctime>

#include "platform/dos_services.h"

namespace host::files {

struct PackedTime {
  uint16_t time;  // bits 0-4 seconds / 2, 5-10 minutes, 11-15 hours
  uint16_t date;  // bits 0-4 day, 5-8 month, 9-15 years since 1980
};

// Times outside the DOS range are held at its first or last second.
PackedTime pack_time(time_t seconds);
time_t unpack_time(PackedTime packed);

PackedTime from_ftime(const platform::dos::ftime& stamp);
platform::dos::ftime to_ftime(PackedTime packed);

}  // namespace host::files
