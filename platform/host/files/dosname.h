// How a host file name looks through DOS eyes: 8.3 names, upper case, and
// wildcard patterns matched the way DOS matches them (name and extension
// separately, in the 11-character directory form).
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace host::files {

// 1 to 8 characters, then optionally a dot and 1 to 3 more, all from the
// characters DOS allows in a file name. Dot-files are not DOS names.
bool is_dos_name(std::string_view name);

std::string to_upper(std::string_view name);
bool same_ignoring_case(std::string_view a, std::string_view b);

// The 11-character directory form, upper case, blank padded: "AUDIOSEL.COM"
// becomes "AUDIOSELCOM". In a pattern '*' fills the rest of its part with '?',
// and characters beyond 8 (name) or 3 (extension) are dropped.
using DirectoryForm = std::array<char, 11>;
DirectoryForm directory_form(std::string_view name);

// True when `name` matches the pattern: '?' matches any character, or none
// at the end of a part ("*" has no extension, "*.*" matches every name).
bool matches(const DirectoryForm& pattern, std::string_view name);

}  // namespace host::files
