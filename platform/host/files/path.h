// DOS paths on the host: the current directory is drive C:, backslashes and
// slashes both separate, and an existing file or directory is found whatever
// the case of its name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace host::files {

// The names in a host directory, without "." and "..", in ascending byte
// order. False, with errno set, when the directory cannot be read. The last
// listing is kept for `resolve`, which finds a name of another case in it
// while the directory stays unchanged.
bool list_directory(const std::string& directory, std::vector<std::string>* names);

// The host path of the file a DOS path names ("C:\\DIR\\FILE.EXT",
// "sub/x.com", "\\" for the root). Each existing component is found whatever
// its case (the exact spelling first, else the first in ascending order);
// missing ones are kept as written, so a new file gets the name as given.
// False, with errno set, for a drive other than C: or when a directory could
// not be read because of a disk error.
bool resolve(std::string_view dos_path, std::string* host_path);

// A DOS path cut after its last separator (or drive colon): "SUB\\*.COM"
// gives "SUB\\" and "*.COM".
struct SplitPath {
  std::string_view directory;
  std::string_view name;
};
SplitPath split_last(std::string_view dos_path);

// The absolute, normalised form of a host path, as the process's temporary
// file list records it (the current directory may change before an exit).
std::string absolute_path(const std::string& host_path);

}  // namespace host::files
