// The disk-error dialog: entered from inside a failing file operation, it
// asks the user to retry the operation or to give up, and answers with the
// DOS critical-error action code.
#include "setup/crit.h"

#include "platform/console.h"
#include "platform/dos_services.h"
#include "platform/keycodes.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "setup/globals.h"
#include "window/window.h"

namespace setup {

using namespace platform::console;
using window::CENTERSTRING;
using window::NEWWINDOW;

namespace {

// The dialog's rectangle: 52 x 7 cells need 728 of the 730 bytes.
constexpr int16_t kLeft = 15;
constexpr int16_t kTop = 10;
constexpr int16_t kRight = 66;
constexpr int16_t kBottom = 16;
constexpr uint16_t kSaveBytes = 730;

using platform::keys::kEsc;

// Used when the heap has no room for the save area, so that the dialog can
// still be shown and taken away again without a trace. Entries never overlap
// in their use of it: a nested entry (a disk error while the ESC path changes
// directory) comes only after the outer one has put its region back.
uint8_t reserve[kSaveBytes];

uint8_t* take_save_area() {
  auto* bffr = static_cast<uint8_t*>(platform::dos::MALLOC(kSaveBytes));
  return bffr != nullptr ? bffr : reserve;
}

void give_back_save_area(uint8_t* bffr) {
  if (bffr != reserve) platform::dos::FARFREE(bffr);
}

void draw_dialog() {
  NEWWINDOW(kLeft, kTop, kRight, kBottom, 4, 15, "", window::kSingleLine);
  GOTOXY(40, 11);
  CENTERSTRING("A disk error has occured!");
  GOTOXY(40, 14);
  CENTERSTRING("Press 'R' to retry.");
  GOTOXY(40, 15);
  CENTERSTRING("Press ESC to terminate Install Program.");
}

// What the user is left with when the program ends here.
void show_termination() {
  WINDOW(1, 1, 80, 25);
  TEXTCOLOR(15);
  TEXTBACKGROUND(0);
  CLRSCR();
  CPRINTF("Installation terminated!\r\n");
  platform::dos::CHDIR("\\");
  _SETCURSORTYPE(2);
}

}  // namespace

uint8_t ERROR_MESSAGE() {
  if (SPECIALCRITERROR != 0) return kIgnore;
  text_info ti;
  GETTEXTINFO(&ti);
  uint8_t* bffr = take_save_area();
  int16_t ret = kIgnore;
  int16_t xcon = 0;
  while (xcon == 0) {
    GETTEXT(kLeft, kTop, kRight, kBottom, bffr);
    draw_dialog();
    const uint8_t ch = platform::text::upper(static_cast<uint8_t>(GETCH()));
    PUTTEXT(kLeft, kTop, kRight, kBottom, bffr);
    if (ch == kEsc) {
      show_termination();
      ret = kTerminate;
      xcon = 1;
    }
    if (ch == 'R') {
      ret = kRetry;
      xcon = 1;
    }
  }
  give_back_save_area(bffr);
  window::PUTTEXTINFO(&ti);
  return static_cast<uint8_t>(ret & 0xFF);
}

// Entered by the platform in the middle of the failing file operation. On
// DOS the interrupt entry saves and restores the interrupted context around
// this; the dialog itself needs interrupts on for the keyboard.
uint8_t CRITICAL_ERROR() {
  platform::machine::ENABLE();
  return ERROR_MESSAGE();
}

}  // namespace setup
