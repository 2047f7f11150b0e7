#include "copy/report.h"

#include "platform/dos.h"
#include "platform/format.h"
#include "platform/text.h"

namespace install {

namespace {

struct Reason {
  int16_t error;
  const char* text;
};

constexpr Reason kReasons[] = {
    {platform::dos::kErrorFileNotFound, "file not found"},
    {platform::dos::kErrorPathNotFound, "path not found"},
    {platform::dos::kErrorTooManyOpenFiles, "too many open files"},
    {platform::dos::kErrorAccessDenied, "access denied"},
    {platform::dos::kErrorInvalidHandle, "invalid handle"},
    {0x08, "not enough memory"},
    {0x0C, "invalid access"},
    {0x13, "disk write-protected"},
    {0x15, "drive not ready"},
    {platform::dos::kErrorWriteFault, "write fault"},
    {platform::dos::kErrorReadFault, "read fault"},
    {0x1F, "general failure"},
    {0x20, "sharing violation"},
    {0x27, "disk full"},
    {0x50, "file exists"},
    {platform::dos::kErrorDiskFull, "disk full"},
};

}  // namespace

const char* REASON(int16_t error) {
  for (const Reason& reason : kReasons) {
    if (reason.error == error) return reason.text;
  }
  return nullptr;
}

namespace {

// The reason's text, or "DOS error n" in `spare` for an unknown code.
const char* reason_text(int16_t error, char* spare, uint16_t bytes) {
  const char* known = REASON(error);
  if (known != nullptr) return known;
  platform::text::format(spare, bytes, "DOS error %d", error);
  return spare;
}

// One line on standard error: `format` filled with `first`, the reason for
// `error` and `last`.
void report_line(const char* format, const char* first, int16_t error, const char* last) {
  char reason[24];
  char line[200];
  platform::text::format(line, sizeof line, format, first,
                         reason_text(error, reason, sizeof reason), last);
  platform::dos::STDERR_WRITE(line);
}

}  // namespace

void REPORTFAILURE(const char* destname, const char* culprit, int16_t error) {
  if (culprit == nullptr) {
    report_line("Cannot install %s: %s", destname, error, nullptr);
    return;
  }
  char reason[24];
  char line[200];
  platform::text::format(line, sizeof line, "Cannot install %s: cannot read %s: %s", destname,
                         culprit, reason_text(error, reason, sizeof reason));
  platform::dos::STDERR_WRITE(line);
}

void REPORTKEPT(const char* destname, const char* keptname, int16_t error) {
  report_line("Cannot install %s: %s; the new copy is kept as %s", destname, error, keptname);
}

void REPORTUNLISTED(int16_t error) {
  char folder[160];
  if (platform::dos::GETCURDIR(folder, sizeof folder) != 0) {
    platform::text::copy(folder, "the current folder");
  }
  report_line("Cannot list the drivers of %s: %s", folder, error, nullptr);
}

}  // namespace install
