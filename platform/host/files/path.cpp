#include "platform/host/files/path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/host/files/dosname.h"
#include "platform/host/files/syscall.h"

namespace host::files {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

void close_directory(DIR* directory) {
  (void)guarded(
      Call::kDirectory,
      [&] {
        if (directory == nullptr) {  // closed already by a failed attempt
          errno = EBADF;
          return -1;
        }
        DIR* open = directory;
        directory = nullptr;
        return ::closedir(open);
      },
      true);
}

enum class Lookup { kFound, kMissing, kFailed };

std::string entry_path(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (path.back() != '/') path += '/';
  return path.append(name);
}

// Whether `directory` holds an entry spelt exactly `name` (a dangling link
// too). One call, so a lookup costs the same whatever the directory holds.
// kMissing also when the entry cannot be looked at for an ordinary reason:
// the listing then decides, as it always could.
Lookup look_up_exact(const std::string& directory, std::string_view name) {
  std::string path = entry_path(directory, name);
  struct stat status;
  if (guarded(Call::kDirectory, [&] { return ::lstat(path.c_str(), &status); }) == 0) {
    return Lookup::kFound;
  }
  return is_disk_error(errno) ? Lookup::kFailed : Lookup::kMissing;
}

// The entry of `directory` that the DOS name `name` means: the exact
// spelling first, else the first of any case in ascending order.
Lookup look_up(const std::string& directory, std::string_view name, std::string* found) {
  Lookup exact = look_up_exact(directory, name);
  if (exact == Lookup::kFound) *found = name;
  if (exact != Lookup::kMissing) return exact;
  std::vector<std::string> names;
  if (!list_directory(directory, &names)) {
    return is_disk_error(errno) ? Lookup::kFailed : Lookup::kMissing;
  }
  for (const std::string& candidate : names) {
    if (same_ignoring_case(candidate, name)) {
      *found = candidate;
      return Lookup::kFound;
    }
  }
  return Lookup::kMissing;
}

// Pre: `dos_path` may start with a drive. Removes it; false for a drive other than C:.
bool strip_drive(std::string_view* dos_path) {
  if (dos_path->size() < 2 || (*dos_path)[1] != ':') return true;
  char drive = (*dos_path)[0];
  dos_path->remove_prefix(2);
  return drive == 'C' || drive == 'c';
}

}  // namespace

bool list_directory(const std::string& directory, std::vector<std::string>* names) {
  DIR* handle = guarded(Call::kDirectory, [&] { return ::opendir(directory.c_str()); });
  if (handle == nullptr) return false;
  names->clear();
  for (;;) {
    dirent* entry = guarded(Call::kDirectory, [&] { return ::readdir(handle); });
    if (entry == nullptr) break;
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names->emplace_back(name);
  }
  int read_error = errno;
  close_directory(handle);  // the names are read in full; a failed close loses none of them
  if (read_error != 0) {
    errno = read_error;
    return false;
  }
  std::sort(names->begin(), names->end());
  return true;
}

bool resolve(std::string_view dos_path, std::string* host_path) {
  bool had_drive = dos_path.size() >= 2 && dos_path[1] == ':';
  if (!strip_drive(&dos_path)) {
    errno = ENOENT;
    return false;
  }
  bool absolute = !dos_path.empty() && is_separator(dos_path[0]);
  std::string path = absolute ? "/" : "";
  bool any_component = false;
  while (!dos_path.empty()) {
    size_t end = 0;
    while (end < dos_path.size() && !is_separator(dos_path[end])) ++end;
    std::string_view component = dos_path.substr(0, end);
    dos_path.remove_prefix(end < dos_path.size() ? end + 1 : end);
    if (component.empty()) continue;
    std::string name(component);
    if (component != "." && component != "..") {
      std::string found;
      Lookup lookup = look_up(path.empty() ? "." : path, component, &found);
      if (lookup == Lookup::kFailed) return false;
      if (lookup == Lookup::kFound) name = found;
    }
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    any_component = true;
  }
  if (!any_component && !absolute && had_drive)
    path.assign(1, '.');  // "C:" alone: the current directory
  *host_path = path;
  return true;
}

SplitPath split_last(std::string_view dos_path) {
  size_t cut = 0;
  for (size_t i = 0; i < dos_path.size(); ++i) {
    if (is_separator(dos_path[i]) || (i == 1 && dos_path[i] == ':')) cut = i + 1;
  }
  return {dos_path.substr(0, cut), dos_path.substr(cut)};
}

std::string absolute_path(const std::string& host_path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(host_path, error);
  if (error) return host_path;
  return absolute.lexically_normal().string();
}

}  // namespace host::files
