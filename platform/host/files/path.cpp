#include "platform/host/files/path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <unordered_map>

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

// The last listing read, kept with the state its directory was in, so that
// a name of another case is found without listing again while the directory
// stays as it was: a scan opens every file its search listed. Only a
// directory left alone for some seconds before it was listed is kept, since
// a change made within the same tick of the file system's clock as the
// last one may leave the directory's time of change as it was.
struct KeptListing {
  std::string directory;  // as given to list_directory; empty: nothing kept
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};
  std::vector<std::string> sorted_names;
  // By upper-case name; made from the names at the first lookup that needs
  // it, as a scan of names spelt as the files are needs none.
  std::unordered_map<std::string, std::string> first_spelling;
};

constexpr time_t kSettledSeconds = 3;  // more than the coarsest clock in use (FAT: 2 s)

KeptListing& kept() {
  static KeptListing listing;
  return listing;
}

Lookup directory_state(const std::string& directory, struct stat* state) {
  if (guarded(Call::kDirectory, [&] { return ::stat(directory.c_str(), state); }) == 0) {
    return Lookup::kFound;
  }
  return is_disk_error(errno) ? Lookup::kFailed : Lookup::kMissing;
}

bool unchanged(const struct stat& state, const KeptListing& listing) {
  return state.st_dev == listing.device && state.st_ino == listing.inode &&
         state.st_mtim.tv_sec == listing.changed.tv_sec &&
         state.st_mtim.tv_nsec == listing.changed.tv_nsec;
}

// Pre: `state` was taken before `sorted_names` were read.
void keep_listing(const std::string& directory, const struct stat& state,
                  const std::vector<std::string>& sorted_names) {
  KeptListing& listing = kept();
  listing.directory.clear();
  listing.sorted_names.clear();
  listing.first_spelling.clear();
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  if (now.tv_sec - state.st_mtim.tv_sec < kSettledSeconds) return;
  listing.directory = directory;
  listing.device = state.st_dev;
  listing.inode = state.st_ino;
  listing.changed = state.st_mtim;
  listing.sorted_names = sorted_names;
}

const std::unordered_map<std::string, std::string>& first_spellings(KeptListing* listing) {
  if (listing->first_spelling.empty()) {
    for (const std::string& name : listing->sorted_names) {
      listing->first_spelling.emplace(to_upper(name), name);
    }
  }
  return listing->first_spelling;
}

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

// The first spelling of `name` in any case that the kept listing of
// `directory` holds, while the directory is as it was and the entry still
// there. kMissing when a fresh listing has to decide.
Lookup look_up_kept(const std::string& directory, std::string_view name, std::string* found) {
  KeptListing& listing = kept();
  if (listing.directory.empty() || listing.directory != directory) return Lookup::kMissing;
  struct stat state;
  Lookup stated = directory_state(directory, &state);
  if (stated != Lookup::kFound) return stated;
  if (!unchanged(state, listing)) return Lookup::kMissing;
  const auto& spellings = first_spellings(&listing);
  auto spelling = spellings.find(to_upper(name));
  if (spelling == spellings.end()) return Lookup::kMissing;
  std::string candidate = spelling->second;
  Lookup there = look_up_exact(directory, candidate);
  if (there == Lookup::kFound) *found = candidate;
  return there;
}

// The entry of `directory` that the DOS name `name` means: the exact
// spelling first, else the first of any case in ascending order.
Lookup look_up(const std::string& directory, std::string_view name, std::string* found) {
  Lookup exact = look_up_exact(directory, name);
  if (exact == Lookup::kFound) *found = name;
  if (exact != Lookup::kMissing) return exact;
  Lookup from_kept = look_up_kept(directory, name, found);
  if (from_kept != Lookup::kMissing) return from_kept;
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

// Eight bytes of `name` from `from` on as one big-endian number, zeros past
// its end: numbers compare as the bytes do, unsigned, and a name that ends
// first is the smaller (no name holds a zero byte).
uint64_t eight_bytes(const std::string& name, size_t from) {
  uint64_t bytes = 0;
  for (size_t i = from; i < from + 8; ++i) {
    bytes = (bytes << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
  }
  return bytes;
}

// Ascending byte order. The first sixteen bytes, as two numbers, tell apart
// nearly every two names of a directory without comparing the strings.
void sort_names(std::vector<std::string>* names) {
  struct Key {
    uint64_t first;
    uint64_t second;
    size_t index;
  };
  std::vector<Key> keys;
  keys.reserve(names->size());
  for (size_t i = 0; i < names->size(); ++i) {
    keys.push_back({eight_bytes((*names)[i], 0), eight_bytes((*names)[i], 8), i});
  }
  std::sort(keys.begin(), keys.end(), [names](const Key& a, const Key& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second != b.second) return a.second < b.second;
    return (*names)[a.index] < (*names)[b.index];
  });
  std::vector<std::string> sorted;
  sorted.reserve(names->size());
  for (const Key& key : keys) sorted.push_back(std::move((*names)[key.index]));
  names->swap(sorted);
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
  struct stat state;
  Lookup stated = directory_state(directory, &state);  // before the names: a later change shows
  if (stated == Lookup::kFailed) return false;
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
  sort_names(names);
  if (stated == Lookup::kFound) keep_listing(directory, state, *names);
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
