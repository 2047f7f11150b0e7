// Directory search: FINDFIRST and FINDNEXT over the DOS view of a host
// directory. The whole result is taken at FINDFIRST and kept in a host-side
// table; the record's reserved bytes hold the key to it.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/dos_services.h"
#include "platform/host/files/dosname.h"
#include "platform/host/files/dostime.h"
#include "platform/host/files/errors.h"
#include "platform/host/files/files.h"
#include "platform/host/files/path.h"
#include "platform/host/files/syscall.h"

namespace platform::dos {
namespace {

using host::files::Call;
using host::files::guarded;

constexpr int16_t kNoMoreFiles = 0x12;
constexpr uint8_t kReadOnly = 0x01;
constexpr uint8_t kDirectory = 0x10;
constexpr uint8_t kArchive = 0x20;

struct Found {
  std::string name;  // upper case 8.3
  uint8_t attrib;
  host::files::PackedTime stamp;
  uint32_t size;
};

// The results of one search, given out in order from `next` on, so that each
// FINDNEXT costs the same whatever the size of the directory.
struct Search {
  const ffblk* owner;
  std::vector<Found> found;
  size_t next;
};

// Searches abandoned before their end are dropped, oldest first, once this
// many are open; DOS keeps no state for them either.
constexpr size_t kMaxSearches = 16;
constexpr char kMagic[4] = {'T', 'N', 'K', 'S'};

std::map<uint32_t, Search>& searches() {
  static std::map<uint32_t, Search> table;
  return table;
}
uint32_t last_id = 0;

uint32_t search_id(const ffblk* block) {
  if (std::memcmp(block->ff_reserved, kMagic, sizeof kMagic) != 0) return 0;
  uint32_t id;
  std::memcpy(&id, block->ff_reserved + sizeof kMagic, sizeof id);
  return id;
}

void set_search_id(ffblk* block, uint32_t id) {
  std::memcpy(block->ff_reserved, kMagic, sizeof kMagic);
  std::memcpy(block->ff_reserved + sizeof kMagic, &id, sizeof id);
}

// The host path of `name` in `directory`; a name in the current directory
// goes as it is, a step shorter for the system to walk.
std::string join(const std::string& directory, const std::string& name) {
  if (directory == ".") return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// The DOS stamp of a time, the last one kept: files copied or unpacked
// together share their second, and working out local time is the dearest
// step of describing a file. Lives for one search only, so a change of time
// zone between searches is seen.
class StampOfSecond {
 public:
  host::files::PackedTime of(time_t seconds) {
    if (!known_ || seconds != seconds_) {
      stamp_ = host::files::pack_time(seconds);
      seconds_ = seconds;
      known_ = true;
    }
    return stamp_;
  }

 private:
  bool known_ = false;
  time_t seconds_ = 0;
  host::files::PackedTime stamp_{};
};

// The file's details when the search may show it: regular files (a link
// counts as what it points to), directories too when `attrib` asks for them.
// A file that could not be looked at sets `*stat_error` to the reason, unless
// it is simply gone (a link to nowhere, a file removed meanwhile).
bool describe(const std::string& path, std::string upper_name, int16_t attrib,
              StampOfSecond* stamps, Found* found, int* stat_error) {
  struct stat status;
  if (guarded(Call::kStat, [&] { return ::stat(path.c_str(), &status); }) != 0) {
    if (errno != ENOENT && *stat_error == 0) *stat_error = errno;
    return false;
  }
  bool directory = S_ISDIR(status.st_mode);
  if (!S_ISREG(status.st_mode) && !(directory && (attrib & kDirectory))) return false;
  found->name = std::move(upper_name);
  found->attrib = directory ? kDirectory : kArchive;
  if (!(status.st_mode & S_IWUSR)) found->attrib |= kReadOnly;
  found->stamp = stamps->of(status.st_mtime);
  found->size = status.st_size > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<uint32_t>(status.st_size);
  return true;
}

// Every file the pattern matches, in ascending name order. Of names that
// differ only in case, the one that opening the upper-case name finds is
// shown: the upper-case name itself, else the first in ascending order that
// the search may show. False, with errno, when the directory cannot be read,
// or when nothing is found but a matching file could not be looked at: its
// reason is the answer, not "no such file".
bool collect(const char* pattern, int16_t attrib, std::vector<Found>* found) {
  host::files::SplitPath split = host::files::split_last(pattern);
  std::string directory = ".";
  if (!split.directory.empty() && !host::files::resolve(split.directory, &directory)) return false;
  std::vector<std::string> names;
  if (!host::files::list_directory(directory, &names)) return false;
  host::files::DirectoryForm wanted = host::files::directory_form(split.name);
  // Other spellings of names shown already. An upper-case name is never
  // among them: every other spelling of it gives way to it.
  std::unordered_set<std::string> shown;
  StampOfSecond stamps;
  int stat_error = 0;
  for (const std::string& name : names) {
    if (!host::files::is_dos_name(name) || !host::files::matches(wanted, name)) continue;
    std::string upper = host::files::to_upper(name);
    const bool spelt_upper = upper == name;
    if (!spelt_upper) {
      if (std::binary_search(names.begin(), names.end(), upper)) continue;
      if (shown.count(upper) != 0) continue;
    }
    Found entry;
    if (!describe(join(directory, name), upper, attrib, &stamps, &entry, &stat_error)) continue;
    if (!spelt_upper) shown.insert(std::move(upper));
    found->push_back(std::move(entry));
  }
  if (found->empty() && stat_error != 0) {
    errno = stat_error;
    return false;
  }
  // In the listing's order already unless some names were not upper case.
  auto by_name = [](const Found& a, const Found& b) { return a.name < b.name; };
  if (!std::is_sorted(found->begin(), found->end(), by_name)) {
    std::sort(found->begin(), found->end(), by_name);
  }
  return true;
}

void fill(ffblk* block, const Found& found) {
  block->ff_attrib = found.attrib;
  block->ff_ftime = found.stamp.time;
  block->ff_fdate = found.stamp.date;
  block->ff_fsize = found.size;
  std::memset(block->ff_name, 0, sizeof block->ff_name);
  std::memcpy(block->ff_name, found.name.data(),
              std::min(found.name.size(), sizeof block->ff_name - 1));
}

void forget(uint32_t id) { searches().erase(id); }

// Pre: `found` holds more than `next`.
void remember(ffblk* block, std::vector<Found> found, size_t next) {
  while (searches().size() >= kMaxSearches) forget(searches().begin()->first);
  uint32_t id = ++last_id;
  if (id == 0) id = ++last_id;  // 0 marks a record without a search
  searches()[id] = Search{block, std::move(found), next};
  set_search_id(block, id);
}

}  // namespace

int16_t FINDFIRST(const char* pattern, ffblk* block, int16_t attrib) {
  auto previous = searches().find(search_id(block));
  if (previous != searches().end() && previous->second.owner == block) searches().erase(previous);
  set_search_id(block, 0);
  std::vector<Found> found;
  if (!collect(pattern, attrib, &found)) {
    int16_t code = host::files::dos_error(errno);
    // A directory of the pattern that is not there.
    if (code == kErrorFileNotFound) code = kErrorPathNotFound;
    return host::files::fail_with(code);
  }
  if (found.empty()) return host::files::fail_with(kNoMoreFiles);
  fill(block, found.front());
  if (found.size() > 1) remember(block, std::move(found), 1);
  return 0;
}

int16_t FINDNEXT(ffblk* block) {
  uint32_t id = search_id(block);
  auto search = searches().find(id);
  if (id == 0 || search == searches().end()) return host::files::fail_with(kNoMoreFiles);
  Search& rest = search->second;
  fill(block, rest.found[rest.next++]);
  if (rest.next == rest.found.size()) {
    forget(id);
    set_search_id(block, 0);
  }
  return 0;
}

}  // namespace platform::dos

namespace host::files {

// For tests: how many searches hold state.
size_t open_searches() { return platform::dos::searches().size(); }

}  // namespace host::files
