// The one line that tells the user an installation failed.
#pragma once
#include <cstdint>

namespace install {

// A short reason for a DOS error code ("disk full", "access denied", ...).
const char* REASON(int16_t error);

// Reports on standard error that `destname` was not installed. `culprit`
// names the source when reading it failed; null when the destination side
// failed.
void REPORTFAILURE(const char* destname, const char* culprit, int16_t error);

// Reports that the drivers of the current directory could not be listed,
// naming it ("the current folder" when it cannot be named).
void REPORTUNLISTED(int16_t error);

}  // namespace install
