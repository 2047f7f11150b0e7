// DOS functions 19h, 0Eh, 47h and 56h: the one drive C:, whose root is the
// host's root directory, its current directory, and renaming.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos_services.h"
#include "platform/doscalls_services.h"
#include "platform/host/program/program.h"
#include "platform/host/files/errors.h"
#include "platform/host/files/path.h"
#include "platform/host/files/syscall.h"
#include "platform/host/process.h"

namespace platform::doscalls_services {
namespace {

using host::files::Call;
using host::files::guarded;

// DOS numbers drives from 0 for A:, so 2 is C:; function 47h counts from 1 for A:, hence kDriveC +
// 1 below.
constexpr uint8_t kDriveC = 2;  // 0 is A:
constexpr int16_t kInvalidDrive = 0x0F;

bool current_host_directory(std::string* directory) {
  std::string buffer(4096, '\0');
  // Injected kChdir failures hit this getcwd as well; a path longer than the buffer makes getcwd
  // fail and goes out through errno.
  char* got = guarded(Call::kChdir, [&] { return ::getcwd(buffer.data(), buffer.size()); });
  if (got == nullptr) return false;
  *directory = got;
  return true;
}

}  // namespace

uint8_t GET_DRIVE() { return kDriveC; }

void SET_DRIVE(uint8_t /*drive*/) {}  // C: is the only drive, and stays current

int16_t GET_CURRENT_DIRECTORY(uint8_t drive, char* directory) {
  // Only 0 (the current drive) and 3 (C:) are accepted.
  if (drive != 0 && drive != kDriveC + 1) return host::files::fail_with(kInvalidDrive);
  std::string host_directory;
  if (!current_host_directory(&host_directory)) return host::files::fail_from_errno();
  std::string dos_form;
  // A host directory with no DOS form fails as path not found.
  if (!host::program::dos_directory(host_directory, &dos_form)) {
    return host::files::fail_with(platform::dos::kErrorPathNotFound);
  }
  // The copy includes the NUL.
  std::memcpy(directory, dos_form.c_str(), dos_form.size() + 1);
  return 0;
}

int16_t RENAME_FILE(const char* from, const char* to) {
  std::string source;
  std::string destination;
  if (!host::files::resolve(from, &source) || !host::files::resolve(to, &destination)) {
    return host::files::fail_from_errno();
  }
  struct stat status;
  // lstat, so even a dangling symbolic link at `to` counts as an existing file and blocks the
  // rename.
  if (guarded(Call::kStat, [&] { return ::lstat(destination.c_str(), &status); }) == 0) {
    return host::files::fail_with(platform::dos::kErrorAccessDenied);  // DOS replaces nothing
  }
  if (guarded(Call::kRename, [&] { return ::rename(source.c_str(), destination.c_str()); }) != 0) {
    return host::files::fail_from_errno();
  }
  // drop_temporary gets the absolute source path, and only after the rename has succeeded.
  host::process::drop_temporary(host::files::absolute_path(source));
  return 0;
}

}  // namespace platform::doscalls_services
