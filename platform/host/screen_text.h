// The emulated screen as text: what a user reads on it.
#pragma once
#include <string>

namespace host {

// The rows of the emulated screen down to the last one holding text, each
// without trailing blanks, in UTF-8 (or ASCII outside UTF-8 locales), each
// ending in a line feed.
std::string screen_text();

// One row (0-based) of the emulated screen as it reads, trailing blanks kept,
// in code page 437 bytes. Tests compare against it.
std::string screen_row(int row0);

}  // namespace host
