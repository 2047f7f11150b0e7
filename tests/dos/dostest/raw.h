// DOS's and the BIOS's own answers, asked directly with one software
// interrupt each, to hold the DOS machine's services against.
#pragma once
#include <cstdint>

#include "platform/dos/far.h"
#include "platform/dos/registers.h"

namespace dostest::raw {

inline constexpr uint16_t kScreenSegment = 0xB800;

inline uint16_t screen_word(uint16_t cell) {
  return dos_machine::far_read16(kScreenSegment, static_cast<uint16_t>(cell * 2));
}
inline void set_screen_word(uint16_t cell, uint16_t word) {
  dos_machine::far_write16(kScreenSegment, static_cast<uint16_t>(cell * 2), word);
}

// INT 10h 03h: cursor of page 0. Position DH row, DL column; shape CH, CL.
struct Cursor {
  uint8_t column;
  uint8_t row;
  uint8_t start;
  uint8_t end;
};
inline Cursor cursor() {
  dos_machine::Registers r;
  r.ax = 0x0300;
  dos_machine::int10(r);
  return {static_cast<uint8_t>(r.dx & 0xFF), static_cast<uint8_t>(r.dx >> 8),
          static_cast<uint8_t>(r.cx >> 8), static_cast<uint8_t>(r.cx & 0xFF)};
}
// The BIOS hides the cursor when bit 5 of the start line is set.
inline bool cursor_hidden(const Cursor& c) { return (c.start & 0x20) != 0; }

// INT 21h 48h with an impossible size: the largest free block, paragraphs.
inline uint16_t largest_free_paragraphs() {
  dos_machine::Registers r;
  r.ax = 0x4800;
  r.bx = 0xFFFF;
  dos_machine::int21(r);
  return r.bx;
}

inline void set_dta(void* dta) {
  dos_machine::Registers r;
  r.ax = 0x1A00;
  r.dx = dos_machine::near_offset(dta);
  dos_machine::int21(r);
}

// 4Eh (first) or 4Fh (next) into the DTA set before. 0, or the DOS error.
inline uint16_t find(const char* pattern, bool first) {
  dos_machine::Registers r;
  r.ax = first ? 0x4E00 : 0x4F00;
  r.cx = 0;
  r.dx = dos_machine::near_offset(pattern);
  return dos_machine::int21(r) ? r.ax : 0;
}

// 3Dh: handle, or -1.
inline int16_t open(const char* name, uint8_t mode) {
  dos_machine::Registers r;
  r.ax = static_cast<uint16_t>(0x3D00 | mode);
  r.dx = dos_machine::near_offset(name);
  return dos_machine::int21(r) ? -1 : static_cast<int16_t>(r.ax);
}

inline void close(int16_t handle) {
  dos_machine::Registers r;
  r.ax = 0x3E00;
  r.bx = static_cast<uint16_t>(handle);
  dos_machine::int21(r);
}

// 3Fh: bytes read, or 0xFFFF on failure.
inline uint16_t read(int16_t handle, void* buffer, uint16_t count) {
  dos_machine::Registers r;
  r.ax = 0x3F00;
  r.bx = static_cast<uint16_t>(handle);
  r.cx = count;
  r.dx = dos_machine::near_offset(buffer);
  return dos_machine::int21(r) ? 0xFFFF : r.ax;
}

// 57h/00h: time in the low word, date in the high word; false on failure.
inline bool file_stamp(int16_t handle, uint16_t* time, uint16_t* date) {
  dos_machine::Registers r;
  r.ax = 0x5700;
  r.bx = static_cast<uint16_t>(handle);
  if (dos_machine::int21(r)) return false;
  *time = r.cx;
  *date = r.dx;
  return true;
}

// 47h: the current directory of the current drive, without drive and
// leading backslash (64 bytes).
inline bool current_directory(char* path) {
  dos_machine::Registers r;
  r.ax = 0x4700;
  r.dx = 0;
  r.si = dos_machine::near_offset(path);
  return !dos_machine::int21(r);
}

}  // namespace dostest::raw
