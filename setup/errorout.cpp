/*
 * Ends the run by showing a message on a full, cleared, white-on-black screen with the cursor
 * back.
 */
#include "platform/console.h"
#include "platform/dos_services.h"
#include "setup/globals.h"

namespace setup {

using namespace platform::console;

void ERROROUT(const char* msg) {
  _SETCURSORTYPE(2);
  WINDOW(1, 1, 80, 25);
  TEXTCOLOR(15);
  TEXTBACKGROUND(0);
  CLRSCR();
  CPUTS(msg);
  platform::dos::EXIT(1);
}

}  // namespace setup
