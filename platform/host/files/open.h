// Opening a DOS path on the host.
#pragma once
#include <sys/types.h>

namespace host::files {

// Opens the file a DOS path names with open(2) `flags`: an existing file is
// found whatever its case, so creating "AUDIOSEL.COM" cuts an existing
// "audiosel.com" instead of adding a second file; a new file gets the name
// as given. Directories are not files here. The descriptor, or -1 with errno.
int open_dos_path(const char* dos_path, int flags, mode_t mode = 0666);

// Closes a descriptor once: a retried close after a failure that already
// freed it reports EBADF instead of closing a descriptor opened since.
int close_fd(int fd);

}  // namespace host::files
