// The video and keyboard device of DOS: the colour text memory at
// B800:0000, the hardware cursor and the teletype through the BIOS, keys
// through DOS.
#include "platform/video.h"

#include "platform/dos/critical.h"
#include "platform/dos/far.h"
#include "platform/dos/keys.h"
#include "platform/dos/registers.h"

namespace platform::video {
namespace {

constexpr uint16_t kScreenSegment = 0xB800;
constexpr uint16_t kBiosData = 0x0040;
constexpr uint16_t kCursorPage0 = 0x0050;  // column byte, then row byte

uint16_t byte_offset(uint16_t index) { return static_cast<uint16_t>(index * 2); }

// INT 10h 01h start and end scan lines; 20h in the start line hides it.
// The BIOS maps these CGA lines onto the taller cells of EGA and VGA.
constexpr uint16_t kShapeLines[] = {0x2000, 0x0007, 0x0607};

}  // namespace

uint16_t read_cell(uint16_t index) {
  return dos_machine::far_read16(kScreenSegment, byte_offset(index));
}

void write_cell(uint16_t index, uint16_t cell) {
  dos_machine::far_write16(kScreenSegment, byte_offset(index), cell);
}

void read_cells(uint16_t index, uint8_t* out, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    const uint16_t cell = read_cell(static_cast<uint16_t>(index + i));
    out[i * 2] = static_cast<uint8_t>(cell);
    out[i * 2 + 1] = static_cast<uint8_t>(cell >> 8);
  }
}

void write_cells(uint16_t index, const uint8_t* in, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    write_cell(static_cast<uint16_t>(index + i),
               static_cast<uint16_t>(in[i * 2] | (in[i * 2 + 1] << 8)));
  }
}

void move_cells(uint16_t to, uint16_t from, uint16_t count) {
  if (to <= from) {
    for (uint16_t i = 0; i < count; ++i) {
      write_cell(static_cast<uint16_t>(to + i), read_cell(static_cast<uint16_t>(from + i)));
    }
  } else {
    for (uint16_t i = count; i > 0; --i) {
      write_cell(static_cast<uint16_t>(to + i - 1), read_cell(static_cast<uint16_t>(from + i - 1)));
    }
  }
}

void set_cursor(uint8_t column0, uint8_t row0) {
  dos_machine::Registers r;
  r.ax = 0x0200;
  r.bx = 0;  // page 0
  r.dx = static_cast<uint16_t>(row0 << 8 | column0);
  dos_machine::int10(r);
}

// The BIOS keeps the cursor of page 0 in its data area.
uint8_t cursor_column() { return dos_machine::far_read8(kBiosData, kCursorPage0); }
uint8_t cursor_row() { return dos_machine::far_read8(kBiosData, kCursorPage0 + 1); }

void set_cursor_shape(CursorShape shape) {
  dos_machine::Registers r;
  r.ax = 0x0100;
  r.cx = kShapeLines[shape <= kCursorNormal ? shape : kCursorNormal];
  dos_machine::int10(r);
}

void teletype(uint8_t ch) {
  dos_machine::Registers r;
  r.ax = static_cast<uint16_t>(0x0E00 | ch);
  r.bx = 0;  // page 0
  dos_machine::int10(r);
}

void beep() { teletype('\a'); }

}  // namespace platform::video

namespace dos_machine {
namespace {

constexpr uint8_t kEscape = 0x1B;
constexpr uint16_t kStandardInput = 0;

enum class KeySource { kUnknown, kDevice, kFile };
KeySource key_source = KeySource::kUnknown;

// Keys redirected from a file are read ahead through 3Fh outside the
// disk-error dialog (where DOS allows no 3Fh), so that the end of the file
// is known there too: a read that returns fewer bytes than asked met it.
constexpr uint16_t kKeyBufferBytes = 128;
uint8_t key_buffer[kKeyBufferBytes];
uint16_t keys_held = 0;
uint16_t next_key = 0;
bool end_of_keys = false;

void read_ahead() {
  Registers r;
  r.ax = 0x3F00;
  r.bx = kStandardInput;
  r.cx = kKeyBufferBytes;
  r.dx = near_offset(key_buffer);
  const bool failed = int21_then_check(r);
  keys_held = failed ? 0 : r.ax;
  next_key = 0;
  end_of_keys = failed || keys_held < kKeyBufferBytes;
}

// DOS 07h: no echo and no Ctrl-C check, so Ctrl-C is an ordinary key.
uint8_t console_key() {
  Registers r;
  r.ax = 0x0700;
  int21_then_check(r);
  return static_cast<uint8_t>(r.ax);
}

uint8_t file_key() {
  if (next_key == keys_held && !end_of_keys && !inside_critical_error()) read_ahead();
  if (next_key < keys_held) return key_buffer[next_key++];
  // Every read after the end answers ESC, so a run on a short file ends.
  if (end_of_keys) return kEscape;
  return console_key();  // a long file, met inside the dialog
}

}  // namespace

bool keys_from_file() {
  if (key_source != KeySource::kUnknown || inside_critical_error()) {
    return key_source == KeySource::kFile;
  }
  Registers r;
  r.ax = 0x4400;
  r.bx = kStandardInput;
  constexpr uint16_t kDevice = 0x80;
  const bool failed = int21_then_check(r);
  key_source = !failed && (r.dx & kDevice) == 0 ? KeySource::kFile : KeySource::kDevice;
  return key_source == KeySource::kFile;
}

}  // namespace dos_machine

namespace platform::keyboard {

// Keys come through DOS, so they may come from a file: SETUP < KEYS.TXT.
uint8_t read() {
  if (dos_machine::keys_from_file()) return dos_machine::file_key();
  return dos_machine::console_key();
}

// INT 16h 01h: the zero flag is clear when a key waits.
bool ready() {
  bool none;
  uint16_t ax = 0x0100;
  asm volatile("int $0x16" : "=@ccz"(none), "+a"(ax) : : "memory");
  return !none;
}

}  // namespace platform::keyboard
