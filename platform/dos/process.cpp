// Standard output and error, the reported failures, temporary files and the
// program's end.
#include "platform/dos/process.h"

#include "platform/dos_services.h"
#include "platform/dos/critical.h"
#include "platform/dos/doscall.h"
#include "platform/dos/registers.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/video.h"

namespace dos_machine {
namespace {

constexpr int kTemporaries = 2;
constexpr uint16_t kPathBytes = 80;
char temporaries[kTemporaries][kPathBytes];

// While a file's old copy is set aside for a new one: where the old copy
// is, the name both are for, and the new copy.
char aside_old[kPathBytes];
char aside_name[kPathBytes];
char aside_new[kPathBytes];

// The failure lines, kept until the screen is back.
constexpr uint16_t kReportBytes = 400;
char reports[kReportBytes];
uint16_t report_length = 0;

void write_handle(uint16_t handle, const char* text, uint16_t length) {
  write_bytes(handle, text, length);
  after_dos_call();  // redirected to a file, it may meet a disk error
}

// IOCTL 4400h: the handle is the console's output device.
bool is_screen(uint16_t handle) {
  Registers r;
  r.ax = 0x4400;
  r.bx = handle;
  if (int21_then_check(r)) return false;
  constexpr uint16_t kDevice = 0x80;
  constexpr uint16_t kConsoleOutput = 0x02;
  return (r.dx & kDevice) != 0 && (r.dx & kConsoleOutput) != 0;
}

}  // namespace

void add_temporary(const char* path) {
  for (auto& slot : temporaries) {
    if (slot[0] == '\0' && platform::text::length(path) < kPathBytes) {
      platform::text::copy(slot, path);
      return;
    }
  }
}

void drop_temporary(const char* path) {
  for (auto& slot : temporaries) {
    if (platform::text::equal(slot, path)) slot[0] = '\0';
  }
}

void note_aside(const char* old_copy, const char* name, const char* new_copy) {
  platform::text::copy_bounded(aside_old, old_copy, kPathBytes);
  platform::text::copy_bounded(aside_name, name, kPathBytes);
  platform::text::copy_bounded(aside_new, new_copy, kPathBytes);
}

void clear_aside() { aside_old[0] = '\0'; }

// The rename back is the second failure in a row: the name has no file, and
// both copies stay where the user is told they are.
bool put_back_aside() {
  if (aside_old[0] == '\0') return true;
  Registers r;
  r.ax = 0x5600;
  r.dx = near_offset(aside_old);
  r.di = near_offset(aside_name);
  const bool back = dos_call(r);
  if (!back) {
    drop_temporary(aside_new);
    char line[3 * kPathBytes + 80];
    platform::text::format(line, sizeof line,
                           "Cannot install %s: it is missing; the old copy is kept as %s, "
                           "the new copy as %s",
                           aside_name, aside_old, aside_new);
    platform::dos::STDERR_WRITE(line);
  }
  clear_aside();
  return back;
}

void finish_work() {
  close_streams();
  put_back_aside();  // the program ended between the two renames
  for (auto& slot : temporaries) {
    if (slot[0] != '\0') platform::dos::UNLINK(slot);
    slot[0] = '\0';
  }
  if (report_length > 0) {
    // The lines start a line of their own, also where a termination left
    // the cursor in the middle of the screen.
    if (platform::video::cursor_column() != 0) write_handle(kStandardErrorHandle, "\r\n", 2);
    write_handle(kStandardErrorHandle, reports, report_length);
  }
  report_length = 0;
}

uint8_t finish() {
  const uint8_t status = report_length > 0 ? 1 : 0;
  finish_work();
  return status;
}

}  // namespace dos_machine

namespace platform::dos {

// To the screen through the BIOS teletype, as DOS would show it; to a file
// or a device with its line feeds as CR LF, as in text mode.
void STDOUT_WRITE(const char* text) {
  if (dos_machine::is_screen(dos_machine::kStandardOutputHandle)) {
    for (const char* p = text; *p != '\0'; ++p) {
      if (*p == '\n') video::teletype('\r');
      video::teletype(static_cast<uint8_t>(*p));
    }
    return;
  }
  const char* start = text;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '\n') continue;
    dos_machine::write_handle(dos_machine::kStandardOutputHandle, start,
                              static_cast<uint16_t>(p - start));
    dos_machine::write_handle(dos_machine::kStandardOutputHandle, "\r\n", 2);
    start = p + 1;
  }
  dos_machine::write_handle(dos_machine::kStandardOutputHandle, start, text::length(start));
}

// One line, its own line ends replaced by CR LF; a line that no longer fits
// is cut, but the failure still sets the exit status.
void STDERR_WRITE(const char* text) {
  using dos_machine::report_length;
  using dos_machine::reports;
  uint16_t n = text::length(text);
  while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r')) --n;
  const uint16_t room = static_cast<uint16_t>(dos_machine::kReportBytes - report_length);
  if (room < 3) return;
  if (n > room - 2) n = static_cast<uint16_t>(room - 2);
  text::copy_bytes(reports + report_length, text, n);
  reports[report_length + n] = '\r';
  reports[report_length + n + 1] = '\n';
  report_length = static_cast<uint16_t>(report_length + n + 2);
}

// What the program left on the screen (the fatal error, the termination
// message) simply stays there.
void EXIT(int16_t code) {
  dos_machine::finish_work();
  dos_machine::terminate(static_cast<uint8_t>(code));
}

}  // namespace platform::dos
