// The keyboard on DOS: keys put into the BIOS buffer before the program
// started (a, Down, Enter, ESC) arrive as DOS key codes, an extended key as
// 0 and then its scan code.
#include "platform/video.h"
#include "tests/dos/dostest/cases.h"
#include "tests/dos/dostest/report.h"

namespace dostest {

void key_cases() {
  namespace keyboard = platform::keyboard;
  check(keyboard::ready(), "a typed key is waiting");
  const uint8_t expected[] = {'a', 0, 0x50, 13, 27};
  Line seen;
  bool same = true;
  for (uint8_t want : expected) {
    const uint8_t got = keyboard::read();
    seen.hex(got).text(" ");
    same = same && got == want;
  }
  check(same, "keys arrive as typed, Down as 0 then 50h", seen);
  check(!keyboard::ready(), "no key is waiting once all are read");
}

}  // namespace dostest
