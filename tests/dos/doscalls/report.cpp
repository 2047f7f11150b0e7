/*
 * Collects check results into DOSCALLS.TXT through DOS handle calls. open_report must succeed
 * before any check, because every line goes to the handle it creates, and close_report writes the
 * pass and fail counts and closes the file. group and case_name set the labels that each later
 * failure line carries.
 */
#include "tests/dos/doscalls/report.h"

#include "platform/dos_services.h"
#include "platform/format.h"
#include "platform/text.h"

namespace calls_test {
namespace {

int16_t report = -1;
const char* current_group = "";
char current_case[80];
int32_t checks = 0;
int32_t failures = 0;

void write_line(const char* text) {
  int16_t error;
  platform::dos::WRITE_HANDLE(report, text, platform::text::length(text), &error);
  platform::dos::WRITE_HANDLE(report, "\r\n", 2, &error);
}

}  // namespace

void group(const char* name) {
  current_group = name;
  // A new group clears the case, so its failures print empty brackets until case_name is called.
  current_case[0] = '\0';
}

void case_name(const char* name) { platform::text::copy_bounded(current_case, name, 80); }

bool check(bool ok, const char* what) {
  ++checks;
  if (ok) return true;
  ++failures;
  char line[200];
  platform::text::format(line, sizeof line, "FAIL %s [%s] %s", current_group, current_case, what);
  write_line(line);
  return false;
}

bool check_equal(int32_t got, int32_t want, const char* what) {
  // A match still goes through check so that it is counted; a mismatch folds both values, in
  // decimal and hex, into the failure text.
  if (got == want) return check(true, what);
  char text[160];
  platform::text::format(text, sizeof text, "%s: got %ld (%lX), want %ld (%lX)", what,
                         static_cast<long>(got), static_cast<long>(got), static_cast<long>(want),
                         static_cast<long>(want));
  return check(false, text);
}

bool open_report() {
  report = platform::dos::_CREAT("DOSCALLS.TXT", 0);
  return report >= 0;
}

void close_report() {
  char line[80];
  platform::text::format(line, sizeof line, "END %ld %ld", static_cast<long>(checks - failures),
                         static_cast<long>(failures));
  write_line(line);
  platform::dos::_CLOSE(report);
}

}  // namespace calls_test
