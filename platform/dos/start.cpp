// From the start-up code to main: the argument vector from the command tail
// and the program's own path, then main, then the end with its status.
#include <cstdint>

#include "platform/dos/command_tail.h"
#include "platform/dos/far.h"
#include "platform/dos/registers.h"

// Fixed places in the program segment prefix (linker script).
extern "C" const uint8_t __command_tail[];
extern "C" const uint16_t __environment_segment;

int main(int argc, char** argv);

namespace {

constexpr int kMaxWords = 64;  // a 127-byte tail holds at most 64 words
constexpr uint16_t kPathBytes = 80;
constexpr uint16_t kEnvironmentBytes = 0x8000;  // DOS's largest environment

char tail[dos_machine::kTailTextBytes + 1];
char* words[1 + kMaxWords + 1];
char program_path[kPathBytes];

// DOS 3 and later put the program's full path after the environment's
// variables (ended by an empty one) and a word count of 1.
void read_program_path() {
  using dos_machine::far_read8;
  const uint16_t env = __environment_segment;
  if (env == 0) return;
  uint16_t at = 0;
  while (at < kEnvironmentBytes && (far_read8(env, at) != 0 || far_read8(env, at + 1) != 0)) ++at;
  if (at >= kEnvironmentBytes || far_read8(env, at + 2) != 1) return;
  at += 4;
  for (uint16_t n = 0; n + 1 < kPathBytes; ++n) {
    program_path[n] = static_cast<char>(far_read8(env, at + n));
    if (program_path[n] == '\0') return;
  }
  program_path[kPathBytes - 1] = '\0';
}

}  // namespace

extern "C" [[noreturn]] void dos_start() {
  dos_machine::copy_tail(__command_tail, tail);
  read_program_path();
  words[0] = program_path;
  const int argc = 1 + dos_machine::split_words(tail, words + 1, kMaxWords);
  words[argc] = nullptr;
  dos_machine::terminate(static_cast<uint8_t>(main(argc, words)));
}
