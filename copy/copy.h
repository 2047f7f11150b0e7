#pragma once
#include <cstdint>

namespace install {

// Copies every file matching `src` to `dst` (a name, or a directory prefix).
void COPY(const char* src, const char* dst);

// Copies one file with its date and time: 0, or -1 on any failure.
int16_t FILECOPY(const char* sourcename, const char* destname);

// Closes the copy's handles and frees its buffer, ignoring every result.
void __CLEANUP();

}  // namespace install
