// Terminal input bytes to DOS key codes. A pure decoder: it is given the
// bytes read so far and says which key they start with and how many bytes
// that key used; the caller keeps the rest for the next key.
#pragma once
#include <cstddef>
#include <string_view>

namespace host::terminal::keys {

// DOS key codes: 0..255 for a byte, 256 + PC scan code for an extended key.
inline constexpr int kExtended = 256;
inline constexpr int kF1 = kExtended + 59;  // F1..F10 are 59..68
inline constexpr int kF11 = kExtended + 133;
inline constexpr int kF12 = kExtended + 134;
inline constexpr int kHome = kExtended + 71;
inline constexpr int kUp = kExtended + 72;
inline constexpr int kPageUp = kExtended + 73;
inline constexpr int kLeft = kExtended + 75;
inline constexpr int kRight = kExtended + 77;
inline constexpr int kEnd = kExtended + 79;
inline constexpr int kDown = kExtended + 80;
inline constexpr int kPageDown = kExtended + 81;
inline constexpr int kInsert = kExtended + 82;
inline constexpr int kDelete = kExtended + 83;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kBackspace = 8;

// Not keys: what `decode` says when the bytes give none.
inline constexpr int kSwallowed = -1;  // `consumed` bytes were a key the program does not take
inline constexpr int kNeedMore = -2;   // the bytes begin a sequence: wait for the rest

enum class Follow {
  kMayFollow,  // more bytes may still be on their way
  kNoMore,     // nothing came within the escape delay: settle what is there
};

struct Decoded {
  int key;
  size_t consumed;
};

// Decodes the key at the start of `bytes`. `utf8`: multibyte characters are
// UTF-8 and become their code page 437 code (others are swallowed);
// otherwise bytes are taken as typed. Empty `bytes` give kNeedMore; other
// bytes with Follow::kNoMore always give a key or kSwallowed.
Decoded decode(std::string_view bytes, bool utf8, Follow follow);

}  // namespace host::terminal::keys
