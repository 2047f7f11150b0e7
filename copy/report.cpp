/*
 * Turns a DOS error code into a short reason and writes one failure line to standard error. REASON
 * searches the table from the first entry. reason_text formats codes missing from the table as
 * "DOS error n" into a buffer the caller supplies. REPORTFAILURE chooses between two wordings by
 * whether a culprit is named, and REPORTUNLISTED names the current directory or a fallback phrase.
 */
#include "copy/report.h"

#include "platform/dos_services.h"
#include "platform/format.h"
#include "platform/text.h"

namespace install {

namespace {

struct Reason {
  int16_t error;
  const char* text;
};

// Two codes here give the same text, "disk full"; a code listed twice would only ever match its
// first entry.
constexpr Reason kReasons[] = {
    {platform::dos::kErrorFileNotFound, "file not found"},
    {platform::dos::kErrorPathNotFound, "path not found"},
    {platform::dos::kErrorTooManyOpenFiles, "too many open files"},
    {platform::dos::kErrorAccessDenied, "access denied"},
    {platform::dos::kErrorInvalidHandle, "invalid handle"},
    {platform::dos::kErrorOutOfMemory, "not enough memory"},
    {platform::dos::kErrorInvalidAccess, "invalid access"},
    {platform::dos::kErrorWriteProtected, "disk write-protected"},
    {platform::dos::kErrorNotReady, "drive not ready"},
    {platform::dos::kErrorWriteFault, "write fault"},
    {platform::dos::kErrorReadFault, "read fault"},
    {platform::dos::kErrorGeneralFailure, "general failure"},
    {platform::dos::kErrorSharingViolation, "sharing violation"},
    {platform::dos::kErrorNoDiskSpace, "disk full"},
    {platform::dos::kErrorFileExists, "file exists"},
    {platform::dos::kErrorFailedByHandler, "disk error"},  // what a call failed in the disk-error dialog gives
    {platform::dos::kErrorDiskFull, "disk full"},
};

}  // namespace

const char* REASON(int16_t error) {
  for (const Reason& reason : kReasons) {
    if (reason.error == error) return reason.text;
  }
  // Null for any code not in the table; reason_text turns that into the number instead.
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
  // The 24 bytes fit the longest fallback, "DOS error -32768": 10 + 6 characters and a terminator
  // make 17.
  char reason[24];
  char line[200];
  platform::text::format(line, sizeof line, format, first,
                         reason_text(error, reason, sizeof reason), last);
  platform::dos::STDERR_WRITE(line);
}

}  // namespace

void REPORTFAILURE(const char* destname, const char* culprit, int16_t error) {
  if (culprit == nullptr) {
    // The format has two conversions, so the null third argument is never read.
    report_line("Cannot install %s: %s", destname, error, nullptr);
    return;
  }
  // The reason comes last here, after the culprit, which report_line's fixed order of first,
  // reason, last cannot give.
  char reason[24];
  char line[200];
  platform::text::format(line, sizeof line, "Cannot install %s: cannot read %s: %s", destname,
                         culprit, reason_text(error, reason, sizeof reason));
  platform::dos::STDERR_WRITE(line);
}

void REPORTUNLISTED(int16_t error) {
  char folder[160];
  // A nonzero result means the directory could not be read, so a phrase stands in for its name.
  if (platform::dos::GETCURDIR(folder, sizeof folder) != 0) {
    platform::text::copy(folder, "the current folder");
  }
  report_line("Cannot list the drivers of %s: %s", folder, error, nullptr);
}

}  // namespace install
