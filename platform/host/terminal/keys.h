// Terminal input bytes to DOS key codes. A pure decoder: it is given the
// bytes read so far and says which key they start with and how many bytes
// that key used; the caller keeps the rest for the next key.
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/keycodes.h"

namespace host::terminal::keys {

// DOS key codes (platform/keycodes.h), and what the decoder adds.
using namespace platform::keys;

// Ctrl-@ (Ctrl-Space on most terminals), which the terminal sends as byte 0
// and the PC keyboard as an extended key with scan code 3.
inline constexpr int kCtrlAt = kExtended + 3;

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
