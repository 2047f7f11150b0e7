// The pattern-aware copy: every file that the source pattern finds goes to
// the destination's directory, under the destination's name or its own.
#include "copy/copy.h"

#include "copy/report.h"
#include "platform/dos_services.h"
#include "platform/text.h"

namespace install {

namespace {

namespace dos = platform::dos;
using platform::text::append;

constexpr int kPathBytes = 80;
constexpr int kTargetBytes = 15;
constexpr int16_t kNoMoreFiles = 0x12;  // what a search that matches nothing says

struct Parts {
  char drive[dos::kMaxDrive];
  char dir[dos::kMaxDir];
  char file[dos::kMaxFile];
  char ext[dos::kMaxExt];
  int16_t flags;
};

void split(const char* path, Parts& parts) {
  parts.flags = dos::FNSPLIT(path, parts.drive, parts.dir, parts.file, parts.ext);
}

// The drive and directory that `parts` holds, as a prefix for file names.
void directory_prefix(const Parts& parts, char* path) {
  path[0] = '\0';
  if (parts.flags & dos::kDrive) append(path, parts.drive);
  if (parts.flags & dos::kDirectory) append(path, parts.dir);
}

}  // namespace

void COPY(const char* src, const char* dst) {
  Parts parts;
  char srcpath[kPathBytes];
  char dstpath[kPathBytes];
  char tfname[kTargetBytes];
  split(src, parts);
  directory_prefix(parts, srcpath);
  split(dst, parts);
  directory_prefix(parts, dstpath);
  tfname[0] = '\0';
  if (parts.flags & dos::kFilename) append(tfname, parts.file);
  if (parts.flags & dos::kExtension) append(tfname, parts.ext);

  char srcname[kPathBytes];
  char dstname[kPathBytes];
  dos::ffblk fb;
  int16_t found = dos::FINDFIRST(src, &fb, 0);
  // A named source that is not there (a driver removed while the menu was
  // up) is a failed installation; an empty name asks for nothing.
  if (found != 0 && src[0] != '\0') {
    const int16_t error = dos::ERRNO;
    REPORTFAILURE(dst, src, error == kNoMoreFiles ? int16_t{dos::kErrorFileNotFound} : error);
  }
  for (; found == 0; found = dos::FINDNEXT(&fb)) {
    platform::text::copy(srcname, srcpath);
    append(srcname, fb.ff_name);
    platform::text::copy(dstname, dstpath);
    append(dstname, tfname[0] != '\0' ? tfname : fb.ff_name);
    // A failure has been reported to the user; the other files still go.
    FILECOPY(srcname, dstname);
  }
}

}  // namespace install
