#pragma once
#include <cstdint>

namespace setup {

// Action codes of the DOS critical-error interface.
inline constexpr uint8_t kIgnore = 0;
inline constexpr uint8_t kRetry = 1;
inline constexpr uint8_t kTerminate = 2;

// The disk-error dialog: 0, 1 or 2.
uint8_t ERROR_MESSAGE();

// The entry installed on vector 0x24.
uint8_t CRITICAL_ERROR();

}  // namespace setup
