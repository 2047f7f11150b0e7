// Opening a DOS path on the host.
#pragma once
#include <sys/types.h>

#include <string>

namespace host::files {

// Opens the file a DOS path names with open(2) `flags`: an existing file is
// found whatever its case, so creating "AUDIOSEL.COM" cuts an existing
// "audiosel.com" instead of adding a second file; a new file gets the name
// as given. Directories are not files here. The descriptor, or -1 with errno.
int open_dos_path(const char* dos_path, int flags, mode_t mode = 0666);

// True when `host_path` is a file its owner may not write: what DOS calls a
// read-only file, which can be neither replaced nor deleted. A link is not
// read-only itself. False also when there is no such file.
bool is_read_only(const std::string& host_path);

// Closes a descriptor, flushing what was written to it first (fsync, where
// a disk error may be retried) when it was opened for writing, as its owner
// remembers. The close itself is made once: a failure has freed the
// descriptor all the same. 0, or -1 with the real errno.
int close_fd(int fd, bool opened_for_writing);

}  // namespace host::files
