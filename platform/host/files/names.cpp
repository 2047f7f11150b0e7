// Names in the file system: temporary files, renaming, deleting, and the
// current directory.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "platform/dos_services.h"
#include "platform/host/files/dosname.h"
#include "platform/host/files/errors.h"
#include "platform/host/files/handles.h"
#include "platform/host/files/open.h"
#include "platform/host/files/path.h"
#include "platform/host/files/syscall.h"
#include "platform/host/process.h"

namespace platform::dos {
namespace {

using host::files::Call;
using host::files::guarded;

constexpr size_t kTempPathBytes = 80;
constexpr size_t kTempNameChars = 12;  // "TNK#####.TMP"
constexpr unsigned kTempNumbers = 100000;
constexpr int kTempAttempts = 1000;

// Upper-case names already in `directory`, so a new name is unique in the
// DOS view too, not only as the host spells names.
bool names_in(const std::string& directory, std::set<std::string>* taken) {
  std::vector<std::string> names;
  if (!host::files::list_directory(directory, &names)) return false;
  for (const std::string& name : names) taken->insert(host::files::to_upper(name));
  return true;
}

unsigned first_temp_number() {
  return static_cast<unsigned>(::getpid() * 7919u + static_cast<unsigned>(std::time(nullptr))) %
         kTempNumbers;
}

std::string host_join(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory == ".") return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

}  // namespace

// DOS function 5Ah. The name is a valid 8.3 name that "*.COM" does not match,
// so a search for drivers never sees a copy in progress.
int16_t CREATTEMP(char* path) {
  size_t length = std::strlen(path);
  if (length + kTempNameChars + 1 > kTempPathBytes) {
    return host::files::fail_with(kErrorPathNotFound);
  }
  std::string directory = ".";
  if (length > 0 && !host::files::resolve(path, &directory)) return host::files::fail_from_errno();
  std::set<std::string> taken;
  if (!names_in(directory, &taken)) return host::files::fail_from_errno();
  unsigned number = first_temp_number();
  for (int attempt = 0; attempt < kTempAttempts; ++attempt, number = (number + 1) % kTempNumbers) {
    char name[kTempNameChars + 1];
    std::snprintf(name, sizeof name, "TNK%05u.TMP", number);
    if (taken.count(name) != 0) continue;
    std::string host_path = host_join(directory, name);
    const std::string absolute = host::files::absolute_path(host_path);
    int fd = guarded(Call::kOpen, [&] {
      return host::process::create_temporary(absolute, [&] {
        return ::open(host_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      });
    });
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return host::files::fail_from_errno();
    int16_t handle = host::files::adopt_descriptor(fd, true);
    if (handle < 0) {
      const int error = errno;
      (void)guarded(Call::kUnlink, [&] { return ::unlink(host_path.c_str()); });
      host::process::drop_temporary(absolute);
      errno = error;
      return host::files::fail_from_errno();
    }
    std::memcpy(path + length, name, kTempNameChars + 1);
    return handle;
  }
  return host::files::fail_with(kErrorAccessDenied);  // what DOS says when no name is left
}

// rename(2) replaces the destination in one step: a link of that name is
// replaced, its target never written, and the name is found whatever its
// case, so "AUDIOSEL.COM" replaces "audiosel.com" rather than adding one.
// A read-only destination stays, as DOS cannot delete it.
int16_t RENAME(const char* from, const char* to) {
  std::string source;
  std::string destination;
  if (!host::files::resolve(from, &source) || !host::files::resolve(to, &destination)) {
    return host::files::fail_from_errno();
  }
  if (host::files::is_read_only(destination)) return host::files::fail_with(kErrorAccessDenied);
  if (guarded(Call::kRename, [&] { return ::rename(source.c_str(), destination.c_str()); }) != 0) {
    return host::files::fail_from_errno();
  }
  host::process::drop_temporary(host::files::absolute_path(source));
  return 0;
}

int16_t UNLINK(const char* path) {
  std::string host_path;
  if (!host::files::resolve(path, &host_path)) return host::files::fail_from_errno();
  if (guarded(Call::kUnlink, [&] { return ::unlink(host_path.c_str()); }) != 0) {
    return host::files::fail_from_errno();
  }
  host::process::drop_temporary(host::files::absolute_path(host_path));
  return 0;
}

// The host path: the folder as the user knows it, also when DOS could not
// name it (a name that is not 8.3).
int16_t GETCURDIR(char* path, uint16_t bytes) {
  char* got = guarded(Call::kChdir, [&] { return ::getcwd(path, bytes); });
  return got != nullptr ? 0 : host::files::fail_from_errno();
}

// The root of drive C: is the host's root directory.
int16_t CHDIR(const char* path) {
  std::string host_path;
  if (!host::files::resolve(path, &host_path)) return host::files::fail_from_errno();
  if (guarded(Call::kChdir, [&] { return ::chdir(host_path.c_str()); }) != 0) {
    return host::files::fail_from_errno();
  }
  return 0;
}

}  // namespace platform::dos
