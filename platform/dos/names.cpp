// Files by name: the temporary file, renaming, deleting, the current
// directory.
#include "platform/dos.h"
#include "platform/dos/critical.h"
#include "platform/dos/doscall.h"
#include "platform/dos/process.h"
#include "platform/text.h"

namespace platform::dos {
namespace {

constexpr uint16_t kPathBytes = 80;
constexpr uint16_t kUniqueNameBytes = 13;  // what 5Ah may append, with its NUL
constexpr int16_t kPathNotFound = 3;

int16_t name_call(uint16_t function, const char* path) {
  dos_machine::Registers r;
  r.ax = function;
  r.dx = dos_machine::near_offset(path);
  return dos_machine::dos_call(r) ? 0 : -1;
}

}  // namespace

// With an empty directory some DOS versions (DOSBox among them) make the
// file in the root: the current directory is named explicitly.
int16_t CREATTEMP(char* path) {
  if (path[0] == '\0') text::copy(path, ".\\");
  if (text::length(path) + kUniqueNameBytes > kPathBytes) {
    return dos_machine::fail_with(kPathNotFound);
  }
  dos_machine::Registers r;
  r.ax = 0x5A00;
  r.cx = 0;  // an ordinary file
  r.dx = dos_machine::near_offset(path);
  if (!dos_machine::dos_call(r)) return -1;
  dos_machine::add_temporary(path);
  return static_cast<int16_t>(r.ax);
}

// DOS's rename cannot replace a file: the old `to` is deleted first. A
// read-only `to` cannot be deleted, so it stays and nothing changes. Once
// it is deleted, `from` is the only copy left: it is kept from then on, even
// if it was a temporary file and the program ends during the rename.
int16_t RENAME(const char* from, const char* to) {
  const bool deleted = name_call(0x4100, to) == 0;
  if (!deleted && ERRNO != kErrorFileNotFound) return -1;
  if (deleted) {
    dos_machine::drop_temporary(from);
    dos_machine::note_only_copy(from, to);
  }
  dos_machine::Registers r;
  r.ax = 0x5600;
  r.dx = dos_machine::near_offset(from);
  r.di = dos_machine::near_offset(to);  // ES:DI, and ES is ours
  const bool renamed = dos_machine::dos_call(r);
  dos_machine::clear_only_copy();  // from here the caller reports what became of it
  if (renamed) {
    dos_machine::drop_temporary(from);
    return 0;
  }
  return deleted ? kRenameTargetGone : -1;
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
  if (bytes < 3 + kDirectoryBytes) return dos_machine::fail_with(kPathNotFound);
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
