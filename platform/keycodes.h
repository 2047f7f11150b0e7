// DOS key codes, as GETCH delivers them and the menu reads them: a
// character code, or 256 + the PC scan code for an extended key (which
// GETCH gives as 0, then the scan code).
#pragma once
#include <cstdint>

namespace platform::keys {

inline constexpr int16_t kBackspace = 8;
inline constexpr int16_t kEnter = 13;
inline constexpr int16_t kEsc = 27;

inline constexpr int16_t kExtended = 256;
inline constexpr int16_t kF1 = kExtended + 59;  // F1..F10 are 59..68
inline constexpr int16_t kHome = kExtended + 71;
inline constexpr int16_t kUp = kExtended + 72;
inline constexpr int16_t kPageUp = kExtended + 73;
inline constexpr int16_t kLeft = kExtended + 75;
inline constexpr int16_t kRight = kExtended + 77;
inline constexpr int16_t kEnd = kExtended + 79;
inline constexpr int16_t kDown = kExtended + 80;
inline constexpr int16_t kPageDown = kExtended + 81;
inline constexpr int16_t kInsert = kExtended + 82;
inline constexpr int16_t kDelete = kExtended + 83;
inline constexpr int16_t kF11 = kExtended + 133;
inline constexpr int16_t kF12 = kExtended + 134;

}  // namespace platform::keys
