// Files by name: the temporary files, renaming, deleting, the current
// directory.
//
// A temporary file takes a name of our own, TNKnnnnn.TMP, made with DOS's
// "create new file" (5Bh), which fails when the name exists: no file that
// is already there is ever opened, truncated or deleted as one of ours
// (DOSBox's 5Ah hands out one name and truncates the file of that name).
// Files of that form left by an earlier run may be somebody's: they are
// passed over, never deleted.
#include "platform/dos_services.h"
#include "platform/dos/critical.h"
#include "platform/dos/doscall.h"
#include "platform/dos/process.h"
#include "platform/format.h"
#include "platform/text.h"

namespace platform::dos {
namespace {

constexpr uint16_t kPathBytes = 80;
constexpr uint16_t kOwnNameBytes = 13;  // "TNKnnnnn.TMP" and its NUL
constexpr uint16_t kOwnNumbers = 50000;
constexpr uint16_t kOwnNameAttempts = 1000;

// Numbers already tried by this run are not tried again.
uint16_t next_number = 0;

int16_t name_call(uint16_t function, const char* path) {
  dos_machine::Registers r;
  r.ax = function;
  r.dx = dos_machine::near_offset(path);
  return dos_machine::dos_call(r) ? 0 : -1;
}

// `directory` and the next of our names, in `path`; false when they do not
// fit in a DOS path.
bool next_own_name(const char* directory, char* path) {
  const uint16_t length = text::length(directory);
  if (length + kOwnNameBytes > kPathBytes) return false;
  text::copy(path, directory);
  text::format(path + length, kOwnNameBytes, "TNK%05u.TMP", static_cast<unsigned>(next_number));
  next_number = static_cast<uint16_t>((next_number + 1) % kOwnNumbers);
  return true;
}

// The directory part of `path` (through its last separator), or empty.
void directory_of(const char* path, char* directory) {
  uint16_t keep = 0;
  for (uint16_t n = 0; path[n] != '\0'; ++n) {
    if (path[n] == '\\' || path[n] == '/' || path[n] == ':') keep = n + 1;
  }
  if (keep >= kPathBytes) keep = 0;
  text::copy_bytes(directory, path, keep);
  directory[keep] = '\0';
}

// 56h: DOS never replaces an existing `to`; it refuses with 5.
bool rename_call(const char* from, const char* to) {
  dos_machine::Registers r;
  r.ax = 0x5600;
  r.dx = dos_machine::near_offset(from);
  r.di = dos_machine::near_offset(to);  // ES:DI, and ES is ours
  return dos_machine::dos_call(r);
}

enum class Aside { kMoved, kNoFile, kFailed };

// Renames `name` to the first of our names that is free in its directory,
// written into `aside`. A name that is taken makes the rename fail with 5.
Aside set_aside(const char* name, char* aside) {
  char directory[kPathBytes];
  directory_of(name, directory);
  for (uint16_t attempt = 0; attempt < kOwnNameAttempts; ++attempt) {
    if (!next_own_name(directory, aside)) {
      dos_machine::fail_with(kErrorPathNotFound);
      return Aside::kFailed;
    }
    if (rename_call(name, aside)) return Aside::kMoved;
    if (ERRNO == kErrorFileNotFound) return Aside::kNoFile;
    if (ERRNO != kErrorAccessDenied) return Aside::kFailed;
  }
  return Aside::kFailed;
}

}  // namespace

int16_t CREATTEMP(char* path) {
  char directory[kPathBytes];
  text::copy_bounded(directory, path, kPathBytes);
  for (uint16_t attempt = 0; attempt < kOwnNameAttempts; ++attempt) {
    if (!next_own_name(directory, path)) {
      text::copy(path, directory);
      return dos_machine::fail_with(kErrorPathNotFound);
    }
    dos_machine::Registers r;
    r.ax = 0x5B00;
    r.cx = 0;  // an ordinary file
    r.dx = dos_machine::near_offset(path);
    if (dos_machine::dos_call(r)) {
      dos_machine::add_temporary(path);
      return static_cast<int16_t>(r.ax);
    }
    // Taken: a file (50h) or a directory (5) of that name.
    if (ERRNO != kErrorFileExists && ERRNO != kErrorAccessDenied) break;
  }
  text::copy(path, directory);
  return -1;
}

// DOS's rename cannot replace a file, so the old `to` first moves aside to a
// name of ours, `from` takes its name, and only then is the old file
// deleted. Should `from` fail to take the name, the old file goes back: at
// every moment one of the two is `to`, unless that rename back fails too.
// A read-only `to` is the caller's to refuse (DOS renames it).
int16_t RENAME(const char* from, const char* to) {
  char aside[kPathBytes];
  const Aside moved = set_aside(to, aside);
  if (moved == Aside::kFailed) return -1;
  if (moved == Aside::kMoved) dos_machine::note_aside(aside, to, from);
  if (!rename_call(from, to)) {
    if (moved == Aside::kNoFile) return -1;
    return dos_machine::put_back_aside() ? -1 : kRenameTargetGone;
  }
  dos_machine::drop_temporary(from);
  if (moved == Aside::kNoFile) return 0;
  // The old copy is ours to delete now; should that fail, the end of the
  // program tries again.
  dos_machine::clear_aside();
  dos_machine::add_temporary(aside);
  UNLINK(aside);
  return 0;
}

int16_t UNLINK(const char* path) {
  if (name_call(0x4100, path) != 0) return -1;
  dos_machine::drop_temporary(path);
  return 0;
}

// 19h, then 47h: the drive and the directory after "X:\\"; 47h needs 64
// bytes after it.
int16_t GETCURDIR(char* path, uint16_t bytes) {
  constexpr uint16_t kDirectoryBytes = 64;
  if (bytes < 3 + kDirectoryBytes) return dos_machine::fail_with(kErrorPathNotFound);
  dos_machine::Registers r;
  r.ax = 0x1900;
  dos_machine::int21(r);
  path[0] = static_cast<char>('A' + (r.ax & 0xFF));
  path[1] = ':';
  path[2] = '\\';
  r = dos_machine::Registers{};
  r.ax = 0x4700;
  r.si = dos_machine::near_offset(path + 3);
  return dos_machine::dos_call(r) ? 0 : -1;
}

// Inside the critical-error handler DOS allows no directory change: it is
// made once DOS has returned from the failing call.
int16_t CHDIR(const char* path) {
  if (dos_machine::inside_critical_error()) {
    dos_machine::defer_directory_change(path);
    return 0;
  }
  return name_call(0x3B00, path);
}

}  // namespace platform::dos
