// The program on the host: an emulated PC, the terminal, then the setup.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/host/pc/dosbox_conf.h"
#include "platform/host/pc/pc.h"
#include "platform/host/process.h"
#include "platform/host/screen_memory.h"
#include "platform/host/terminal/terminal.h"
#include "setup/main.h"

namespace {

// The screen the program starts on is what DOS leaves after clearing it:
// blanks, light grey on black. Text printed before the windows (the
// autosensing line) shows on it, also under a dialog that comes early.
void clear_screen_as_dos_leaves_it() {
  uint8_t* cells = platform::video::screen_cells();
  for (int cell = 0; cell < platform::video::kColumns * platform::video::kRows; ++cell) {
    cells[cell * 2] = ' ';
    cells[cell * 2 + 1] = 0x07;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // a file size limit is a full disk: writes come back short

  // The card BLASTER describes, else the one the user's DOSBox would give.
  host::pc::boot(host::pc::emulated_blaster(std::getenv("BLASTER"), std::getenv("HOME")).c_str());
  clear_screen_as_dos_leaves_it();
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
