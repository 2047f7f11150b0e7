/*
 * Maps host file names onto DOS rules. is_dos_name checks whether a name fits 8.3 with DOS
 * characters only, and directory_form turns a name or a wildcard pattern into the 11-character,
 * blank-padded, upper-case form. matches compares a name's form with a pattern's form position by
 * position, a '?' in the pattern taking anything, the padding blanks included. Case is folded for
 * ASCII letters only.
 */
#include "platform/host/files/dosname.h"

#include <cstddef>

namespace host::files {
namespace {

constexpr size_t kNameChars = 8;
constexpr size_t kExtensionChars = 3;

char upper_char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Letters, digits and the punctuation DOS accepts in names. Bytes above 127
// are left out: host names are UTF-8, which DOS would show as other glyphs.
bool is_dos_char(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // '.' and the space are not on the list, so a name with a second dot fails in its extension
  // part.
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

bool is_dos_part(std::string_view part, size_t max_chars) {
  // An empty part fails, which rejects ".profile" and "name.".
  if (part.empty() || part.size() > max_chars) return false;
  for (char c : part) {
    if (!is_dos_char(c)) return false;
  }
  return true;
}

// Fills `out` from `part` as DOS parses a name into its directory form.
void fill_part(std::string_view part, char* out, size_t width) {
  size_t i = 0;
  for (char c : part) {
    // Characters past the width are dropped: "AUTOEXECX" keeps "AUTOEXEC".
    if (i == width) break;
    if (c == '*') {
      while (i < width) out[i++] = '?';
      break;
    }
    out[i++] = upper_char(c);
  }
  while (i < width) out[i++] = ' ';
}

}  // namespace

bool is_dos_name(std::string_view name) {
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return is_dos_part(name, kNameChars);
  return is_dos_part(name.substr(0, dot), kNameChars) &&
         is_dos_part(name.substr(dot + 1), kExtensionChars);
}

std::string to_upper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = upper_char(c);
  return upper;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upper_char(a[i]) != upper_char(b[i])) return false;
  }
  return true;
}

DirectoryForm directory_form(std::string_view name) {
  DirectoryForm form;
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  // Only the text up to a second dot counts: "A.B.C" has extension "B".
  extension = extension.substr(0, extension.find('.'));
  fill_part(base, form.data(), kNameChars);
  fill_part(extension, form.data() + kNameChars, kExtensionChars);
  return form;
}

bool matches(const DirectoryForm& pattern, std::string_view name) {
  // The name is cut to 8.3 and upper-cased first, so pattern "AUTOEXEC.BAT" also matches
  // "autoexecute.batch".
  DirectoryForm form = directory_form(name);
  for (size_t i = 0; i < form.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != form[i]) return false;
  }
  return true;
}

}  // namespace host::files
