/*
 * Draws the parts of the driver list straight onto the text screen. RECOLOUR and the two scrolls
 * copy screen cells out with GETTEXT and back with PUTTEXT through this file's two buffers, while
 * the text pieces set their own colours. DRAWTAB puts back the window attribute when it is done,
 * and SPEEDWARNING puts back the full-screen window, so the menu's next drawing starts from the
 * same state.
 */
#include "setup/menu_draw.h"

#include "platform/console.h"
#include "platform/format.h"
#include "platform/text.h"
#include "setup/globals.h"
#include "window/window.h"

namespace setup::menu {

using namespace platform::console;

namespace {

constexpr int kRowCells = 80;
// A scroll moves every list row but one, at two bytes a cell. At the full 80 columns that allows
// at most 25 rows (4000 bytes).
constexpr int kBlockBytes = 4096;  // the rows moved by one scroll step
constexpr int16_t kCentreColumn = 40;
constexpr uint8_t kDoubleLine = 0xCD;
constexpr int16_t kTabOffset = 2;  // the tab starts two columns into the frame
// The width of " MORE ", so the double line drawn in its place covers the whole tab.
constexpr int16_t kTabWidth = 6;

uint8_t bffr[kRowCells * 2];
uint8_t scrl[kBlockBytes];

const char* entry_text(const ListArea& area, int16_t entry) {
  return area.list + kDescriptionBytes * entry;
}

void blank_row(const ListArea& area, int16_t y) {
  GOTOXY(area.x1, y);
  for (int16_t x = area.x1; x <= area.x2; ++x) PUTCH(' ');
}

}  // namespace

void RECOLOUR(const ListArea& area, int16_t r, uint8_t attr) {
  const int16_t y = area.y1 + r;
  GETTEXT(area.x1, y, area.x2, y, bffr);
  // Only the odd byte of each cell, its attribute, changes. The loop runs to x2 - x1 inclusive,
  // one pass for each column of the list.
  for (int16_t cell = 0; cell <= area.x2 - area.x1; ++cell) bffr[cell * 2 + 1] = attr;
  PUTTEXT(area.x1, y, area.x2, y, bffr);
}

// Centred as CENTERSTRING centres, but the description comes from a file
// anyone can make: its bytes are drawn as glyphs, so a line feed or a
// backspace in it can never move the list, the frame or the prompts.
void DRAWENTRY(const ListArea& area, int16_t r, int16_t entry) {
  const char* text = entry_text(area, entry);
  // The entry starts at column 41 minus half its length: ten bytes fill columns 36 to 45, eleven
  // fill 36 to 46.
  GOTOXY(kCentreColumn + 1 - platform::text::length(text) / 2, area.y1 + r);
  CPUTGLYPHS(text);
}

void SCROLLUP(const ListArea& area, int16_t entry) {
  // Rows y1+1..y2 move to y1..y2-1. The last row is then blanked, so a shorter new entry leaves no
  // trace of the old one at its sides.
  GETTEXT(area.x1, area.y1 + 1, area.x2, area.y2, scrl);
  PUTTEXT(area.x1, area.y1, area.x2, area.y2 - 1, scrl);
  blank_row(area, area.y2);
  DRAWENTRY(area, area.y2 - area.y1, entry);
}

void SCROLLDOWN(const ListArea& area, int16_t entry) {
  GETTEXT(area.x1, area.y1, area.x2, area.y2 - 1, scrl);
  PUTTEXT(area.x1, area.y1 + 1, area.x2, area.y2, scrl);
  blank_row(area, area.y1);
  DRAWENTRY(area, 0, entry);
}

void DRAWTAB(const ListArea& area, int16_t y, bool more) {
  GOTOXY(area.x1 + kTabOffset, y);
  if (more) {
    TEXTCOLOR(15);
    TEXTBACKGROUND(4);
    CPUTS(" MORE ");
    TEXTATTR(area.curattr);
    return;
  }
  // Without MORE, the tab's six columns get the double line again in the window attribute.
  TEXTATTR(area.curattr);
  for (int16_t n = 0; n < kTabWidth; ++n) PUTCH(kDoubleLine);
}

void SPEEDWARNING(int16_t sound) {
  if (!platform::text::equal(SOUNDFILES[sound], "SPKRBGND.COM")) {
    window::CLEARBOX(11, 14, 70, 21, 1, 15);
    return;
  }
  window::NEWWINDOW(11, 14, 70, 21, 2, 15, "Attention!", 1);
  WINDOW(13, 16, 68, 19);
  CPRINTF("The IBM Internal Speaker: Background driver works with\r\n");
  CPRINTF("16Mhz or better computers.  If your computer is less\r\n");
  CPRINTF("than 16Mhz, you may want to select the Foreground\r\n");
  CPRINTF("version or one of the other drivers.");
  WINDOW(1, 1, 80, 25);
}

bool HASHARDWARE(int16_t sound) {
  return BASEADDR[sound] != kNoSetting || IRQ[sound] != kNoSetting || OTHER[sound] != kNoSetting;
}

void HARDWAREPROMPT(int16_t sound) {
  TEXTCOLOR(15);
  TEXTBACKGROUND(1);
  GOTOXY(kCentreColumn, 23);
  window::CENTERSTRING(HASHARDWARE(sound) ? "Press 'C' to reconfigure hardware."
                                          : "                                  ");
}

void DETECTIONLINE() {
  char scratch[80];
  TEXTCOLOR(15);
  TEXTBACKGROUND(4);
  platform::text::format(scratch, sizeof scratch,
                         "SoundBlaster or compatible detected at base address: %X IRQ: %X",
                         SOUNDBLASTERBASEADDRESS, SOUNDBLASTERIRQ);
  GOTOXY(kCentreColumn, 22);
  window::CENTERSTRING(scratch);
}

}  // namespace setup::menu
