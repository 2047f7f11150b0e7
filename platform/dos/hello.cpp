// The smallest program of the DOS machine: it shows that the start-up code,
// the argument vector and the runtime work. It writes its path and its
// arguments to standard output and ends with the number of arguments as its
// exit status.
#include "platform/dos/registers.h"

namespace {

void write(const char* text) {
  uint16_t n = 0;
  while (text[n] != '\0') ++n;
  dos_machine::Registers r;
  r.ax = 0x4000;  // write to handle
  r.bx = 1;       // standard output
  r.cx = n;
  r.dx = dos_machine::near_offset(text);
  dos_machine::int21(r);
}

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
