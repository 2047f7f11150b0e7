// Small string and memory helpers for the core, which has no C library.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform::text {

inline uint16_t length(const char* s) {
  uint16_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

// Copies `src` with its terminator.
inline void copy(char* dst, const char* src) {
  while ((*dst++ = *src++) != '\0') {
  }
}

// Copies at most `capacity` - 1 characters of `src` and a terminator.
inline void copy_bounded(char* dst, const char* src, uint16_t capacity) {
  if (capacity == 0) return;
  uint16_t i = 0;
  for (; i + 1 < capacity && src[i] != '\0'; ++i) dst[i] = src[i];
  dst[i] = '\0';
}

inline void append(char* dst, const char* src) { copy(dst + length(dst), src); }

// Byte-wise comparison as unsigned values, like strcmp.
inline int compare(const char* a, const char* b) {
  const auto* x = reinterpret_cast<const uint8_t*>(a);
  const auto* y = reinterpret_cast<const uint8_t*>(b);
  while (*x != 0 && *x == *y) {
    ++x;
    ++y;
  }
  return static_cast<int>(*x) - static_cast<int>(*y);
}

inline bool equal(const char* a, const char* b) { return compare(a, b) == 0; }

inline uint8_t upper(uint8_t c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

inline void copy_bytes(void* dst, const void* src, size_t n) {
  auto* d = static_cast<uint8_t*>(dst);
  const auto* s = static_cast<const uint8_t*>(src);
  for (size_t i = 0; i < n; ++i) d[i] = s[i];
}

// Copies overlapping ranges correctly in either direction.
inline void move_bytes(void* dst, const void* src, size_t n) {
  auto* d = static_cast<uint8_t*>(dst);
  const auto* s = static_cast<const uint8_t*>(src);
  if (d < s) {
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
  } else {
    for (size_t i = n; i > 0; --i) d[i - 1] = s[i - 1];
  }
}

inline void fill_bytes(void* dst, uint8_t value, size_t n) {
  auto* d = static_cast<uint8_t*>(dst);
  for (size_t i = 0; i < n; ++i) d[i] = value;
}

}  // namespace platform::text
