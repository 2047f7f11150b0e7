// LOADPATH: the program's own directory, from the full path DOS places after
// the environment strings:
//   VAR=VALUE\0 ... VAR=VALUE\0 \0  01 00  C:\DIR\PROGRAM.EXE\0
#include "doscalls/farmem.h"
#include "doscalls/files.h"
#include "doscalls/memory.h"
#include "platform/doscalls_services.h"

namespace doscalls {
namespace {

using platform::machine::PEEKB;
using platform::machine::PEEKW;
using platform::machine::POKEB;

constexpr uint16_t kScanLimit = 1024;
constexpr uint16_t kPathCopyBytes = 67;

uint8_t byte_at(FarPtr block, uint16_t at) { return PEEKB(farmem::step(block, at)); }

// The offset of the program's path in the environment block, or false when
// the scan gives up.
bool find_program_path(FarPtr environment, uint16_t* path) {
  uint16_t at = 0;
  for (;;) {
    if (at >= kScanLimit) return false;
    if (byte_at(environment, at) != 0) {  // a variable: skip it
      while (at < kScanLimit && byte_at(environment, at) != 0) ++at;
      ++at;
      continue;
    }
    ++at;                                         // past the empty string that ends the variables
    if (byte_at(environment, at) != 1) continue;  // as if more variables followed
    if (byte_at(environment, static_cast<uint16_t>(at + 1)) != 0) return false;
    *path = static_cast<uint16_t>(at + 2);
    return true;
  }
}

// Cuts STRING at its last backslash, looking down to its second byte: the
// new length, or 0 when there is none.
uint16_t cut_at_last_backslash(FarPtr STRING) {
  for (uint16_t at = FARLEN(STRING); at > 1;) {
    --at;
    if (PEEKB(farmem::step(STRING, at)) == '\\') {
      POKEB(farmem::step(STRING, at), 0);
      return at;
    }
  }
  return 0;
}

}  // namespace

uint16_t LOADPATH(FarPtr STRING) {
  FarPtr psp = {0, platform::doscalls_services::PSP_SEGMENT()};
  FarPtr environment = {0, PEEKW(farmem::step(psp, platform::doscalls_services::kEnvironmentWord))};
  uint16_t path;
  if (find_program_path(environment, &path)) {
    FARMOV(STRING, farmem::step(environment, path), kPathCopyBytes);
    POKEB(farmem::step(STRING, kPathCopyBytes), 0);
    uint16_t length = cut_at_last_backslash(STRING);
    if (length != 0) return length;
  }
  return CURRENTPATH(STRING);
}

}  // namespace doscalls
