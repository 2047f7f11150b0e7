// KEYSTAT, GETKEY and WRITELN: the keyboard and the BIOS teletype.
#include "doscalls/farmem.h"
#include "doscalls/screen.h"
#include "platform/doscalls_services.h"
#include "platform/video.h"

namespace doscalls {

uint16_t KEYSTAT() { return platform::doscalls_services::KEY_WAITING() ? 1 : 0; }

uint16_t GETKEY() {
  uint8_t key = platform::keyboard::read();
  if (key != 0) return key;
  return static_cast<uint16_t>(256 + platform::keyboard::read());  // extended: its scan code
}

void WRITELN(FarPtr STRING) {
  for (uint16_t i = 0; i < 0xFFFF; ++i) {
    uint8_t c = platform::machine::PEEKB(farmem::step(STRING, i));
    if (c == 0) return;
    platform::video::teletype(c);
    if (c == '\n') platform::video::teletype('\r');
  }
}

}  // namespace doscalls
