#include "copy/copy.h"

namespace install {

// Empty pieces until the installation copy is built.
void COPY(const char*, const char*) {}
int16_t FILECOPY(const char*, const char*) { return -1; }
void __CLEANUP() {}

}  // namespace install
