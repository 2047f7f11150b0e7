// The smallest program of the DOS machine: it shows that the start-up code,
// the argument vector and the runtime work. It writes its path and its
// arguments to standard output and ends with the number of arguments as its
// exit status.
#include "platform/dos/registers.h"

namespace {

void write(const char* text) { dos_machine::write_text(dos_machine::kStandardOutputHandle, text); }

}  // namespace

int main(int argc, char** argv) {
  write("HELLO from ");
  write(argv[0]);
  write("\r\n");
  for (int i = 1; i < argc; ++i) {
    write("[");
    write(argv[i]);
    write("]\r\n");
  }
  return argc - 1;
}
