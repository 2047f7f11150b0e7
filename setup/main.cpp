// The setup run: one straight pass from the user's screen, through
// detection, the catalogue and the menu, to the installed driver, and back
// to the user's screen.
#include "setup/main.h"

#include "copy/copy.h"
#include "detect/sbdetect.h"
#include "platform/console.h"
#include "platform/dos_services.h"
#include "setup/catalogue.h"
#include "setup/crit.h"
#include "setup/globals.h"
#include "setup/menu.h"
#include "window/window.h"

namespace setup {

using namespace platform::console;
using window::CENTERSTRING;
using window::CLEARBOX;
using window::NEWWINDOW;

namespace {

constexpr const char* kTitleBanner = "TONARK Setup";

void save_user_screen() {
  GETTEXTINFO(&SAVETI);
  SAVEBFFR = static_cast<uint8_t*>(platform::dos::MALLOC(4000));
  if (SAVEBFFR != nullptr) GETTEXT(1, 1, 80, 25, SAVEBFFR);
}

// Without a saved copy the user's screen cannot come back; it is cleared in
// the colours found at start instead of keeping the setup's windows.
void restore_user_screen() {
  _SETCURSORTYPE(2);
  if (SAVEBFFR != nullptr) {
    PUTTEXT(1, 1, 80, 25, SAVEBFFR);
  } else {
    WINDOW(1, 1, 80, 25);
    TEXTATTR(SAVETI.normattr);
    CLRSCR();
  }
  window::PUTTEXTINFO(&SAVETI);
}

void detect_card() {
  platform::dos::STDOUT_WRITE("Autosensing for SoundBlaster.\n");
  SOUNDBLASTER = detect::DETECTBLASTER(&SOUNDBLASTERBASEADDRESS, &SOUNDBLASTERIRQ);
}

void draw_main_window() {
  NEWWINDOW(1, 1, 80, 25, 1, 15, kTitleBanner, 0);
  GOTOXY(40, 2);
  CENTERSTRING("TONARK Sound Driver Setup Program V2.1");
  GOTOXY(40, 24);
  CENTERSTRING("Press ESC to cancel setup.");
}

void choose_driver(const char* soundlist, int16_t numsounds) {
  const int16_t cur = 0;
  NEWWINDOW(16, 4, 63, 12, 7, 0, "Sound Capabilities", 1);
  SOUND = SELECTSOUND(17, 5, 62, 11, soundlist, numsounds, cur);
  CLEARBOX(16, 4, 63, 12, 1, 15);
  if (SOUND == -1) MYABORT = 1;
}

}  // namespace

void MAIN(int16_t argc, char** /*argv: never read*/) {
  save_user_screen();
  if (argc == 1) detect_card();
  SOUND = 0;
  platform::dos::SETVECT(platform::dos::kCriticalErrorVector, CRITICAL_ERROR);
  SPECIALCRITERROR = 0;
  _SETCURSORTYPE(0);
  char* soundlist = nullptr;
  const int16_t numsounds = GETSOUNDFILES(SOUNDFILES, &soundlist, BASEADDR, IRQ, OTHER);
  SOUNDAVAIL = numsounds != 0 ? 1 : 0;
  draw_main_window();
  MYABORT = 0;
  if (SOUNDAVAIL == 1) choose_driver(soundlist, numsounds);
  if (MYABORT == 0) install::COPY(SOUNDFILES[SOUND], kInstalledName);
  restore_user_screen();
}

}  // namespace setup
