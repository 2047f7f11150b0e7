// One line of `tonark-driver list`: the file name, the description quoted
// (bytes outside printable ASCII as \xNN, so the line stays one line of
// plain text) and the three hardware words in hex.
#pragma once
#include <cstdio>
#include <string>

#include "tools/driver_image.h"

namespace tools {

inline std::string quoted_description(const char* text) {
  std::string out = "\"";
  for (const char* p = text; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x20 || byte >= 0x7F || byte == '"' || byte == '\\') {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out + "\"";
}

inline std::string listing_line(const char* name, const char* description, DriverWords words) {
  char line[512];
  std::snprintf(line, sizeof line, "%-12s  %-42s  %04X %04X %04X\n", name,
                quoted_description(description).c_str(), words.base, words.irq, words.other);
  return line;
}

}  // namespace tools
