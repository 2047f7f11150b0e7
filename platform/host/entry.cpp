// The program on the host: an emulated PC, the terminal, then the setup.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/host/pc/pc.h"
#include "platform/host/process.h"
#include "platform/host/screen_memory.h"
#include "platform/host/terminal/terminal.h"
#include "setup/main.h"

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // a file size limit is a full disk: writes come back short

  host::pc::boot(std::getenv("BLASTER"));
  std::string reason;
  if (!host::terminal::open(&reason)) {
    std::fprintf(stderr, "tonark-setup: %s\n", reason.c_str());
    return 1;
  }
  platform::console::CONSOLE_INIT();
  setup::MAIN(static_cast<int16_t>(argc), argv);
  // The user's screen as the program gave it back: what stays on terminals
  // without an alternate screen.
  host::terminal::present(platform::video::screen_cells(), platform::video::cursor_column(),
                          platform::video::cursor_row(), platform::video::kCursorNormal);
  host::process::finish();
}
