/*
 * Reads the emulated screen's characters, skipping attributes, either as raw code page 437 rows or
 * as text trimmed of trailing blanks, in UTF-8 or ASCII depending on the locale.
 */
#include "platform/host/screen_text.h"

#include <langinfo.h>

#include <cstring>

#include "platform/host/screen_memory.h"
#include "platform/host/terminal/cp437.h"

namespace host {
namespace {

bool utf8_locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

std::string screen_row(int row0) {
  const uint8_t* cells = platform::video::screen_cells();
  std::string row;
  for (int column = 0; column < platform::video::kColumns; ++column) {
    // Each cell is two bytes, character then attribute, so a cell's character sits at twice its
    // index.
    row += static_cast<char>(cells[(row0 * platform::video::kColumns + column) * 2]);
  }
  return row;
}

std::string screen_text() {
  const bool utf8 = utf8_locale();
  std::string text;
  std::string pending;  // blank rows kept until a row with text follows
  for (int row = 0; row < platform::video::kRows; ++row) {
    std::string line = screen_row(row);
    // Spaces and zero bytes both count as blank; the length of 2 keeps the NUL in the set.
    size_t end = line.find_last_not_of(std::string(" \0", 2));
    line = end == std::string::npos ? "" : line.substr(0, end + 1);
    if (line.empty()) {
      pending += '\n';
      continue;
    }
    text += pending;
    pending.clear();
    for (unsigned char code : line) {
      if (utf8) {
        text += host::cp437::utf8(code);
      } else {
        text += host::cp437::ascii(code);
      }
    }
    text += '\n';
  }
  return text;
}

}  // namespace host
