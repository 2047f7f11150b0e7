// The pieces the driver menu draws: row colours, the one-row scroll, the
// frame tabs, the speed warning, the hardware prompt and the detection line.
#pragma once
#include <cstdint>

namespace setup::menu {

// The list area and what it shows.
struct ListArea {
  int16_t x1, y1, x2, y2;  // columns and rows of the list, frame outside
  const char* list;        // descriptions, 41 bytes an entry
  uint8_t curattr;         // the window attribute, read from its top frame
};

inline constexpr uint8_t kHighlightAttr = 0x0F;  // white on black
inline constexpr uint8_t kNormalAttr = 0x70;     // black on light grey

// Gives list row `r` (0-based) the attribute `attr`; the characters stay.
void RECOLOUR(const ListArea& area, int16_t r, uint8_t attr);

// Writes entry `entry` centred on list row `r` in the current attribute,
// every byte as its glyph.
void DRAWENTRY(const ListArea& area, int16_t r, int16_t entry);

// The list moves one row up (new entry `entry` on the last row) or down (new
// entry on the first row).
void SCROLLUP(const ListArea& area, int16_t entry);
void SCROLLDOWN(const ListArea& area, int16_t entry);

// " MORE " in the frame row `y` when `more`, else the double line again.
void DRAWTAB(const ListArea& area, int16_t y, bool more);

// The green "Attention!" window for the speaker background driver, or the
// area cleared to blue for any other.
void SPEEDWARNING(int16_t sound);

// "Press 'C' to reconfigure hardware." on row 23, or blanks for a driver
// without hardware words.
void HARDWAREPROMPT(int16_t sound);

// The detected card on row 22, white on red.
void DETECTIONLINE();

// True when entry `sound` has at least one hardware word.
bool HASHARDWARE(int16_t sound);

}  // namespace setup::menu
