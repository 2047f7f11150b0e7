// SETUP.COM: the setup on the real screen, keyboard, files and ports of DOS.
#include "platform/console.h"
#include "platform/dos/far.h"
#include "platform/dos/keys.h"
#include "platform/dos/process.h"
#include "platform/dos/registers.h"
#include "setup/main.h"

namespace {

constexpr const char* kNeedsColourText =
    "SETUP needs an 80 x 25 colour text screen. Type MODE CO80 and start it again.\r\n";

// INT 10h 0Fh: modes 2 and 3 are 80-column text at B800; the EGA and later
// BIOS keeps the number of rows less one at 0040:0084 (0 on older boards).
bool colour_text_screen() {
  dos_machine::Registers r;
  r.ax = 0x0F00;
  dos_machine::int10(r);
  const uint8_t mode = static_cast<uint8_t>(r.ax & 0x7F);
  const uint8_t columns = static_cast<uint8_t>(r.ax >> 8);
  if ((mode != 2 && mode != 3) || columns != 80) return false;
  const uint8_t rows_less_one = dos_machine::far_read8(0x0040, 0x0084);
  return rows_less_one == 0 || rows_less_one == 24;
}

}  // namespace

int main(int argc, char** argv) {
  if (!colour_text_screen()) {
    dos_machine::write_text(dos_machine::kStandardErrorHandle, kNeedsColourText);
    return 1;
  }
  dos_machine::keys_from_file();  // before any disk-error dialog can read a key
  platform::console::CONSOLE_INIT();
  setup::MAIN(static_cast<int16_t>(argc), argv);
  return dos_machine::finish();
}
