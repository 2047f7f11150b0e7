// FNSPLIT: a DOS path taken apart into drive, directory, name and extension.
#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/dos.h"

namespace platform::dos {
namespace {

// Copies at most `bytes` - 1 characters and the terminating zero; a null
// `out` is a part the caller does not want.
void put(char* out, std::string_view part, size_t bytes) {
  if (out == nullptr) return;
  size_t length = part.size() < bytes ? part.size() : bytes - 1;
  if (length > 0) std::memcpy(out, part.data(), length);
  out[length] = '\0';
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

int16_t FNSPLIT(const char* path, char* drive, char* dir, char* name, char* ext) {
  std::string_view rest = path == nullptr ? std::string_view() : path;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  int16_t flags = 0;
  if (rest.find_first_of("*?") != std::string_view::npos) flags |= kWildcards;

  std::string_view drive_part;
  if (rest.size() >= 2 && rest[1] == ':') {
    drive_part = rest.substr(0, 2);
    rest.remove_prefix(2);
    flags |= kDrive;
  }
  size_t last_separator = std::string_view::npos;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (is_separator(rest[i])) last_separator = i;
  }
  std::string_view dir_part;
  if (last_separator != std::string_view::npos) {
    dir_part = rest.substr(0, last_separator + 1);
    rest.remove_prefix(last_separator + 1);
    flags |= kDirectory;
  }
  // "." and ".." name directories: no extension in them.
  size_t dot = (rest == "." || rest == "..") ? std::string_view::npos : rest.rfind('.');
  std::string_view ext_part;
  if (dot != std::string_view::npos) {
    ext_part = rest.substr(dot);
    rest = rest.substr(0, dot);
    flags |= kExtension;
  }
  if (!rest.empty()) flags |= kFilename;

  put(drive, drive_part, kMaxDrive);
  put(dir, dir_part, kMaxDir);
  put(name, rest, kMaxFile);
  put(ext, ext_part, kMaxExt);
  return flags;
}

}  // namespace platform::dos
