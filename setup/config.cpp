#include "setup/config.h"

#include "platform/console.h"
#include "setup/config_words.h"
#include "setup/globals.h"
#include "window/window.h"

namespace setup {

void CONFIGDRIVER(int16_t driver) {
  namespace con = platform::console;
  // The words as the file held them when the dialog opened: the fallback
  // when the new ones cannot be written and the file cannot be read back.
  const int16_t known[3] = {BASEADDR[driver], IRQ[driver], OTHER[driver]};

  window::NEWWINDOW(13, 4, 69, 22, 3, 0, "Configure Sound Driver", 1);
  con::WINDOW(15, 6, 68, 20);
  // ESC on a page keeps its word and goes on with the next page.
  if (BASEADDR[driver] != kNoSetting) GETBASEADDR(driver);
  if (IRQ[driver] != kNoSetting) GETIRQ(driver);
  if (OTHER[driver] != kNoSetting) GETOTHER(driver);

  // Written every time, changed or not. When that fails the user is told,
  // and memory follows the disk, so the menu, a later dialog and the
  // installation all see the same words.
  if (WRITEWORDS(driver) != 0) {
    SHOWWRITEFAILURE(SOUNDFILES[driver]);
    RELOADWORDS(driver, known);
  }

  con::WINDOW(1, 1, 80, 25);
  window::CLEARBOX(13, 4, 69, 22, 1, 15);
}

}  // namespace setup
