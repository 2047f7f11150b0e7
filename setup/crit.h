#pragma once
#include <cstdint>

#include "platform/dos_services.h"

namespace setup {

using platform::dos::kIgnore;
using platform::dos::kRetry;
using platform::dos::kTerminate;

// The disk-error dialog: kIgnore, kRetry or kTerminate.
uint8_t ERROR_MESSAGE();

// The entry installed on vector 0x24.
uint8_t CRITICAL_ERROR();

}  // namespace setup
