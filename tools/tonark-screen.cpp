// tonark-screen: a small host program that uses the DOS call library: the
// example screen of screen_example.h, in the emulated screen memory. The
// dos build makes the same example into TSCREEN.COM.
//
// A host program boots the emulated PC, loads itself into it (environment
// and program segment prefix) and opens the terminal. FLOAD and FLOADPARA
// take their blocks from the program's pair in setup/memory.h.
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/host/program/program.h"
#include "platform/host/pc/pc.h"
#include "platform/host/process.h"
#include "platform/host/terminal/terminal.h"
#include "tools/screen_example.h"

int main(int argc, char** argv) {
  host::pc::boot(nullptr);  // no sound card needed
  host::program::Program program = host::program::this_process();
  for (int i = 1; i < argc; ++i) program.command_tail += std::string(" ") + argv[i];
  host::program::start(program);

  std::string reason;
  if (!host::terminal::open(&reason)) {
    std::fprintf(stderr, "tonark-screen: %s\n", reason.c_str());
    return 1;
  }
  platform::console::CONSOLE_INIT();

  if (!screen_example::run()) {
    host::process::report("tonark-screen: no DOS memory for the texts");
    host::process::exit(1);
  }
  host::process::finish();
}
