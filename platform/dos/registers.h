// Calling DOS and the BIOS from 16-bit code: one register block and one
// software interrupt each. Segment registers stay ours (DS = ES = SS) unless
// a wrapper says otherwise.
#pragma once
#include <cstdint>

namespace dos_machine {

struct Registers {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;
  uint16_t si = 0;
  uint16_t di = 0;
};

inline uint16_t near_offset(const void* p) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p));
}

// INT 21h. True when DOS sets the carry flag (failure, AX = error code).
inline bool int21(Registers& r) {
  bool carry;
  asm volatile("int $0x21"
               : "=@ccc"(carry), "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si),
                 "+D"(r.di)
               :
               : "memory");
  return carry;
}

// INT 10h, the BIOS video service. Some BIOSes change BP while scrolling:
// it is kept here.
inline void int10(Registers& r) {
  asm volatile("push %%ebp\n\tint $0x10\n\tpop %%ebp"
               : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si), "+D"(r.di)
               :
               : "cc", "memory");
}

inline constexpr uint16_t kStandardOutputHandle = 1;
inline constexpr uint16_t kStandardErrorHandle = 2;

// Writes `length` bytes to a handle (INT 21h 40h), for the few lines a
// program says outside its screen; what a full disk or a closed handle loses
// is lost, as with any DOS program.
inline void write_bytes(uint16_t handle, const char* text, uint16_t length) {
  Registers r;
  r.ax = 0x4000;
  r.bx = handle;
  r.cx = length;
  r.dx = near_offset(text);
  int21(r);
}

// The same for a NUL-ended text.
inline void write_text(uint16_t handle, const char* text) {
  uint16_t n = 0;
  while (text[n] != '\0') ++n;
  write_bytes(handle, text, n);
}

// Ends the program with `status` (INT 21h 4Ch).
[[noreturn]] inline void terminate(uint8_t status) {
  asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00 | status)) : "memory");
  __builtin_unreachable();
}

}  // namespace dos_machine
