/*
 * Result lines are built in fixed Line buffers and written to RESULTS.TXT with INT 21h 40h on the
 * handle that open_results stores. check and info add a PASS, FAIL or INFO prefix and a CR LF, and
 * check also counts passes and failures. close_results writes the END tally from those counts and
 * closes the file. Call open_results first: before it, and after close_results, the handle is -1
 * and write drops every line.
 */
#include "tests/dos/dostest/report.h"

#include "platform/dos/registers.h"

namespace dostest {
namespace {

// DOS handle of RESULTS.TXT; -1 while no file is open, which makes write a no-op.
int16_t results = -1;
uint16_t passed = 0;
uint16_t failed = 0;

uint16_t length_of(const char* s) {
  uint16_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

void write(const char* s) {
  if (results < 0) return;
  dos_machine::Registers r;
  r.ax = 0x4000;
  r.bx = static_cast<uint16_t>(results);
  r.cx = length_of(s);
  r.dx = dos_machine::near_offset(s);
  dos_machine::int21(r);
}

}  // namespace

Line& Line::text(const char* s) {
  while (*s != '\0' && length_ + 1u < sizeof buffer_) buffer_[length_++] = *s++;
  buffer_[length_] = '\0';
  return *this;
}

// Always four digits, most significant first, e.g. 0x50 gives "0050" and 0xFE00 gives "FE00".
Line& Line::hex(uint16_t value) {
  char digits[5];
  for (int i = 3; i >= 0; --i) {
    digits[i] = "0123456789ABCDEF"[value & 0xF];
    value = static_cast<uint16_t>(value >> 4);
  }
  digits[4] = '\0';
  return text(digits);
}

// Digits fill the buffer from its end; 65535 needs five digits plus the terminator, hence six
// chars. The do-while makes 0 print as "0".
Line& Line::number(uint16_t value) {
  char digits[6];
  int at = 5;
  digits[at] = '\0';
  do {
    digits[--at] = static_cast<char>('0' + value % 10);
    value = static_cast<uint16_t>(value / 10);
  } while (value != 0);
  return text(digits + at);
}

bool open_results() {
  dos_machine::Registers r;
  r.ax = 0x3C00;
  r.cx = 0;
  r.dx = dos_machine::near_offset("RESULTS.TXT");
  if (dos_machine::int21(r)) return false;
  results = static_cast<int16_t>(r.ax);
  return true;
}

void close_results() {
  // The tally goes out before the handle is closed; afterwards write would drop it.
  write(Line().text("END ").number(passed).text(" ").number(failed).text("\r\n").c_str());
  dos_machine::Registers r;
  r.ax = 0x3E00;
  r.bx = static_cast<uint16_t>(results);
  dos_machine::int21(r);
  results = -1;
}

void check(bool ok, const char* name, const Line& detail) {
  if (ok) {
    ++passed;
    write(Line().text("PASS ").text(name).text("\r\n").c_str());
    return;
  }
  ++failed;
  // The detail follows a colon, so a failing case shows what was actually seen.
  write(Line().text("FAIL ").text(name).text(": ").text(detail.c_str()).text("\r\n").c_str());
}

void check(bool ok, const char* name) { check(ok, name, Line()); }

void info(const Line& line) { write(Line().text("INFO ").text(line.c_str()).text("\r\n").c_str()); }

}  // namespace dostest
