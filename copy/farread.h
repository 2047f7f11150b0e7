#pragma once
#include <cstdint>

namespace install {

// DOS read/write from handle into a far buffer: the count moved (0 at end of
// file), or -1 with ERRNO and _DOSERRNO set.
int16_t _FARREAD(uint16_t HANDLE, void* BUF, uint16_t LEN);
int16_t _FARWRITE(uint16_t HANDLE, const void* BUF, uint16_t LEN);

}  // namespace install
