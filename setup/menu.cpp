// The "Sound Capabilities" menu: a list of fixed height that scrolls with
// the highlight held on its middle row.
#include "setup/menu.h"

#include "platform/console.h"
#include "platform/keycodes.h"
#include "setup/config.h"
#include "setup/globals.h"
#include "setup/menu_draw.h"
#include "window/window.h"

namespace setup {

using namespace platform::console;
using namespace setup::menu;
using namespace platform::keys;

namespace {

uint8_t savebffr[4000];  // the whole screen, around the configuration dialog

struct Placement {
  int16_t top;  // entry on the first list row
  int16_t hl;   // list row of the highlight
};

// The list shows its beginning while the selection is in its first half,
// then scrolls with the highlight on the middle row, and stops at its end.
Placement place(int16_t sel, int16_t h, int16_t mx) {
  int16_t top = sel - h / 2;
  if (top > mx - h) top = mx - h;
  if (top < 0) top = 0;
  return {top, static_cast<int16_t>(sel - top)};
}

int16_t read_key() {
  int16_t ch = GETCH();
  if (ch == 0) ch = 256 + GETCH();
  return ch;
}

void configure(int16_t sound) {
  if (!HASHARDWARE(sound)) return;
  text_info saveti;
  GETTEXTINFO(&saveti);
  GETTEXT(1, 1, 80, 25, savebffr);
  CONFIGDRIVER(sound);
  PUTTEXT(1, 1, 80, 25, savebffr);
  window::PUTTEXTINFO(&saveti);
}

// Acts on one key; true once Enter or ESC ends the menu.
bool act(int16_t ch, int16_t& sel, int16_t mx) {
  switch (ch) {
    case kEnter: return true;
    case kEsc: sel = -1; return true;
    case 'C':
    case 'c': configure(SOUND); return false;
    case kUp:
    case kLeft:
      if (sel > 0) --sel;
      return false;
    case kRight:
    case kDown:
      if (sel < mx - 1) ++sel;
      return false;
    default: return false;
  }
}

void draw_first(const ListArea& area, Placement at, int16_t h, int16_t mx) {
  for (int16_t r = 0; r < h && at.top + r < mx; ++r) DRAWENTRY(area, r, at.top + r);
  RECOLOUR(area, at.hl, kHighlightAttr);
  if (SOUNDBLASTER != 0) DETECTIONLINE();
}

// Tabs, warning and prompt, drawn anew before every key.
void draw_pass(const ListArea& area, Placement at, int16_t h, int16_t mx) {
  DRAWTAB(area, area.y1 - 1, at.top > 0);
  DRAWTAB(area, area.y2 + 1, at.top + h < mx);
  SPEEDWARNING(SOUND);
  HARDWAREPROMPT(SOUND);
  TEXTATTR(area.curattr);
}

// Pre: the old highlight row is back to normal.
void follow(const ListArea& area, Placement was, Placement at, int16_t h) {
  if (at.top > was.top) SCROLLUP(area, at.top + h - 1);
  if (at.top < was.top) SCROLLDOWN(area, at.top);
  RECOLOUR(area, at.hl, kHighlightAttr);
}

}  // namespace

int16_t SELECTSOUND(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* list, int16_t mx,
                    int16_t cur) {
  uint8_t frame[2];
  GETTEXT(x1, y1 - 1, x1, y1 - 1, frame);
  const ListArea area{x1, y1, x2, y2, list, frame[1]};
  const int16_t h = y2 - y1 + 1;
  int16_t sel = cur;
  Placement at = place(sel, h, mx);
  draw_first(area, at, h, mx);

  for (;;) {
    SOUND = sel;
    draw_pass(area, at, h, mx);
    const int16_t ch = read_key();
    const Placement was = at;
    const bool xcon = act(ch, sel, mx);
    RECOLOUR(area, was.hl, kNormalAttr);
    if (xcon) break;
    at = place(sel, h, mx);
    follow(area, was, at, h);
  }
  window::CLEARBOX(11, 14, 70, 21, 1, 15);
  return sel;
}

}  // namespace setup
