// FNSPLIT: a DOS path taken apart into drive, directory, name and extension.
// Pure text work, the same on every machine.
#include "platform/dos_services.h"

namespace platform::dos {
namespace {

// Copies `length` characters from `from`, cut to `bytes` - 1, and a NUL; a
// null `out` is a part the caller does not want.
void put(char* out, const char* from, uint16_t length, uint16_t bytes) {
  if (out == nullptr) return;
  if (length > bytes - 1) length = static_cast<uint16_t>(bytes - 1);
  for (uint16_t i = 0; i < length; ++i) out[i] = from[i];
  out[length] = '\0';
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

uint16_t length_of(const char* s) {
  uint16_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

bool is_dot_name(const char* name, uint16_t length) {  // "." and ".." name directories
  return (length == 1 && name[0] == '.') || (length == 2 && name[0] == '.' && name[1] == '.');
}

}  // namespace

int16_t FNSPLIT(const char* path, char* drive, char* dir, char* name, char* ext) {
  const char* rest = path == nullptr ? "" : path;
  while (*rest == ' ') ++rest;
  uint16_t length = length_of(rest);
  int16_t flags = 0;
  for (uint16_t i = 0; i < length; ++i) {
    if (rest[i] == '*' || rest[i] == '?') flags |= kWildcards;
  }

  const char* drive_part = rest;
  uint16_t drive_length = 0;
  if (length >= 2 && rest[1] == ':') {
    drive_length = 2;
    rest += 2;
    length = static_cast<uint16_t>(length - 2);
    flags |= kDrive;
  }
  const char* dir_part = rest;
  uint16_t dir_length = 0;
  for (uint16_t i = 0; i < length; ++i) {
    if (is_separator(rest[i])) dir_length = static_cast<uint16_t>(i + 1);
  }
  if (dir_length > 0) {
    rest += dir_length;
    length = static_cast<uint16_t>(length - dir_length);
    flags |= kDirectory;
  }
  uint16_t name_length = length;
  if (!is_dot_name(rest, length)) {
    for (uint16_t i = length; i > 0; --i) {
      if (rest[i - 1] == '.') {
        name_length = static_cast<uint16_t>(i - 1);
        flags |= kExtension;
        break;
      }
    }
  }
  if (name_length > 0) flags |= kFilename;

  put(drive, drive_part, drive_length, kMaxDrive);
  put(dir, dir_part, dir_length, kMaxDir);
  put(name, rest, name_length, kMaxFile);
  put(ext, rest + name_length, static_cast<uint16_t>(length - name_length), kMaxExt);
  return flags;
}

}  // namespace platform::dos
