// Finding and reading the DOSBox configuration; its text is read in
// dosbox_conf.cpp.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <optional>
#include <string>

#include "platform/host/pc/dosbox_conf.h"

namespace host::pc {

namespace {

constexpr std::string_view kFolderConf = "dosbox.conf";
constexpr std::string_view kDefaultPrefix = "dosbox-";
constexpr std::string_view kDefaultSuffix = ".conf";
// Far beyond any real configuration (a full one is some 10 KiB): a bigger
// file is not one, and is not read.
constexpr std::size_t kMostConfBytes = 1 << 20;

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Compares the digit runs starting at `a` and `b` as numbers and moves past them.
int compare_numbers(std::string_view& a, std::string_view& b) {
  auto take = [](std::string_view& text) {
    std::size_t end = 0;
    while (end < text.size() && is_digit(text[end])) ++end;
    std::string_view run = text.substr(0, end);
    text.remove_prefix(end);
    while (run.size() > 1 && run[0] == '0') run.remove_prefix(1);
    return run;
  };
  const std::string_view x = take(a), y = take(b);
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return x.compare(y);
}

// Whether version `a` is newer than `b`; names of the same version (0.74-3
// and 0.74-03) are ordered by their text, so the choice never depends on the
// order of the directory.
bool newer(std::string_view a, std::string_view b) {
  const int order = compare_versions(a, b);
  return order != 0 ? order > 0 : a > b;
}

bool is_regular(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The newest dosbox-VERSION.conf of `dir`, as a path; empty when none.
std::string newest_default(const std::string& dir) {
  DIR* listing = ::opendir(dir.c_str());
  if (listing == nullptr) return "";
  std::string best_version, best;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name.size() <= kDefaultPrefix.size() + kDefaultSuffix.size() ||
        name.substr(0, kDefaultPrefix.size()) != kDefaultPrefix ||
        name.substr(name.size() - kDefaultSuffix.size()) != kDefaultSuffix) {
      continue;
    }
    const std::string_view version = name.substr(
        kDefaultPrefix.size(), name.size() - kDefaultPrefix.size() - kDefaultSuffix.size());
    const std::string path = dir + "/" + std::string(name);
    if (!best.empty() && !newer(version, best_version)) continue;
    if (!is_regular(path)) continue;
    best_version = version;
    best = path;
  }
  ::closedir(listing);
  return best;
}

// The whole file, or nothing when it cannot be read as a configuration. It
// is opened for reading only, and without waiting on a pipe or a device.
std::optional<std::string> read_conf(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  std::optional<std::string> text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::size_t>(st.st_size) <= kMostConfBytes) {
    text.emplace();
    char chunk[4096];
    ssize_t n;
    while (((n = ::read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) &&
           text->size() <= kMostConfBytes) {
      if (n > 0) text->append(chunk, static_cast<std::size_t>(n));
    }
    if (n < 0 || text->size() > kMostConfBytes) text.reset();
  }
  ::close(fd);
  return text;
}

}  // namespace

int compare_versions(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    if (is_digit(a[0]) && is_digit(b[0])) {
      if (const int order = compare_numbers(a, b); order != 0) return order;
      continue;
    }
    if (a[0] != b[0])
      return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]) ? -1 : 1;
    a.remove_prefix(1);
    b.remove_prefix(1);
  }
  return a.empty() == b.empty() ? 0 : a.empty() ? -1 : 1;
}

std::string dosbox_conf_path(const std::string& folder, const char* home) {
  const std::string here = folder + "/" + std::string(kFolderConf);
  struct stat st;
  if (::lstat(here.c_str(), &st) == 0) return here;
  if (home == nullptr || *home == '\0') return "";
  return newest_default(std::string(home) + "/.dosbox");
}

std::string emulated_blaster(const char* blaster, const char* home) {
  if (blaster != nullptr) return blaster;
  const std::string path = dosbox_conf_path(".", home);
  if (path.empty()) return "";
  const std::optional<std::string> text = read_conf(path);
  return text ? blaster_of_dosbox_conf(*text) : "";
}

}  // namespace host::pc
