// The video and keyboard device of the host: screen memory is the emulated
// PC's memory at B800:0000; keys come from the terminal, or from the key
// source a test sets when there is none.
#include "platform/video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/pc/memory.h"
#include "platform/host/process.h"
#include "platform/host/screen_memory.h"
#include "platform/host/terminal/terminal.h"
#include "platform/host/video_device.h"

namespace {

constexpr int kHangUpStatus = 128 + 1;  // as when SIGHUP ends the program

uint8_t cursor_x = 0;
uint8_t cursor_y = 0;
int shape = platform::video::kCursorNormal;
host::video::KeySource key_source{nullptr, nullptr};
void (*beep_hook)() = nullptr;
int pending_scan = -1;  // second byte of an extended key

// Shifts rows 1..24 up by one row (24 × 160 bytes) with memmove, since the ranges overlap, then
// fills the freed bottom row with spaces in `attribute`.
void scroll_screen_up(uint8_t attribute) {
  uint8_t* cells = platform::video::screen_cells();
  const int row_bytes = platform::video::kColumns * 2;
  std::memmove(cells, cells + row_bytes, row_bytes * (platform::video::kRows - 1));
  uint8_t* last = cells + row_bytes * (platform::video::kRows - 1);
  for (int column = 0; column < platform::video::kColumns; ++column) {
    last[column * 2] = ' ';
    last[column * 2 + 1] = attribute;
  }
}

// The terminal is drawn only here, just before waiting for a key, so screen writes between key
// reads show up all at once. A negative key means the terminal is gone, and the program exits with
// status 129.
int next_key_code() {
  if (host::terminal::is_open()) {
    host::terminal::present(platform::video::screen_cells(), cursor_x, cursor_y, shape);
    int key = host::terminal::read_key();
    if (key < 0) host::process::exit(kHangUpStatus);  // the terminal went away
    return key;
  }
  if (key_source.next == nullptr) {
    std::fputs("keyboard: a key was read with no terminal open and no key source\n", stderr);
    std::abort();
  }
  return key_source.next();
}

}  // namespace

namespace platform::video {

uint8_t* screen_cells() { return host::pc::memory() + host::pc::kScreenAddress; }

// The character is the low byte and the attribute the high byte: 'A' with attribute 1Fh reads as
// 0x1F41.
uint16_t read_cell(uint16_t index) {
  const uint8_t* c = screen_cells() + index * 2;
  return static_cast<uint16_t>(c[0] | (c[1] << 8));
}

void write_cell(uint16_t index, uint16_t cell) {
  uint8_t* c = screen_cells() + index * 2;
  c[0] = static_cast<uint8_t>(cell);
  c[1] = static_cast<uint8_t>(cell >> 8);
}

// `index` and `count` are in cells, each taking two bytes of screen memory.
void read_cells(uint16_t index, uint8_t* out, uint16_t count) {
  std::memcpy(out, screen_cells() + index * 2, count * 2u);
}

void write_cells(uint16_t index, const uint8_t* in, uint16_t count) {
  std::memcpy(screen_cells() + index * 2, in, count * 2u);
}

// Uses memmove because source and destination may overlap, as when text is shifted within a row.
void move_cells(uint16_t to, uint16_t from, uint16_t count) {
  std::memmove(screen_cells() + to * 2, screen_cells() + from * 2, count * 2u);
}

// Only stored here; the terminal sees the new position at the next key read.
void set_cursor(uint8_t column0, uint8_t row0) {
  cursor_x = column0;
  cursor_y = row0;
}
uint8_t cursor_column() { return cursor_x; }
uint8_t cursor_row() { return cursor_y; }
void set_cursor_shape(CursorShape new_shape) { shape = new_shape; }

void beep() {
  if (host::terminal::is_open()) host::terminal::beep();
  if (beep_hook != nullptr) beep_hook();
}

// CR and BS move only the column, and BS stops at column 0. LF falls through to the line advance.
// Any other byte replaces the character but keeps the cell's attribute, and after column 79 it
// wraps to the next line. On the bottom row the screen scrolls with attribute 07h instead, so the
// cursor stays on row 24.
void teletype(uint8_t ch) {
  uint8_t* cells = screen_cells();
  switch (ch) {
    case '\r': cursor_x = 0; return;
    case '\n': break;
    case '\b':
      if (cursor_x > 0) --cursor_x;
      return;
    case '\a': beep(); return;
    default:
      cells[(cursor_y * kColumns + cursor_x) * 2] = ch;
      if (++cursor_x < kColumns) return;
      cursor_x = 0;
      break;
  }
  if (cursor_y + 1 < kRows) {
    ++cursor_y;
  } else {
    scroll_screen_up(0x07);
  }
}

}  // namespace platform::video

namespace platform::keyboard {

// An extended key takes two reads. For F1 (256 + 59), the first read stores 59 and returns 0, and
// the next returns 59 without fetching a key.
uint8_t read() {
  if (pending_scan >= 0) {
    uint8_t scan = static_cast<uint8_t>(pending_scan);
    pending_scan = -1;
    return scan;
  }
  int key = next_key_code();
  if (key >= 256) {
    pending_scan = key - 256;
    return 0;
  }
  return static_cast<uint8_t>(key);
}

// A stored scan code counts as ready without asking the terminal or key source.
bool ready() {
  if (pending_scan >= 0) return true;
  if (host::terminal::is_open()) return host::terminal::key_waiting();
  return key_source.ready != nullptr && key_source.ready();
}

}  // namespace platform::keyboard

namespace host::video {

void set_key_source(KeySource source) { key_source = source; }
void on_beep(void (*hook)()) { beep_hook = hook; }
int pending_key_bytes() { return pending_scan >= 0 ? 1 : 0; }
int cursor_shape() { return shape; }

void reset() {
  pending_scan = -1;
  uint8_t* cells = platform::video::screen_cells();
  for (int i = 0; i < platform::video::kColumns * platform::video::kRows; ++i) {
    cells[i * 2] = ' ';
    cells[i * 2 + 1] = 0x07;
  }
  cursor_x = cursor_y = 0;
  shape = platform::video::kCursorNormal;
}

}  // namespace host::video
