// A program that must not link: it divides 64-bit numbers, which needs a
// helper from libgcc, and the DOS machine links no library of the toolchain.
// The link check builds it and expects the link to fail.
#include <cstdint>

namespace {
volatile uint64_t dividend = 1000000000000ULL;
volatile uint64_t divisor = 3;
}  // namespace

int main(int, char**) { return static_cast<int>(dividend / divisor); }
