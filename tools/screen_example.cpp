#include "tools/screen_example.h"

#include "doscalls/doscalls.h"
#include "platform/machine.h"

namespace screen_example {
namespace {

using platform::machine::FarPtr;

constexpr uint16_t kScreenColour = 0x1F;  // white on blue
constexpr uint16_t kTitleColour = 0x1E;   // yellow on blue
constexpr uint16_t kLineColour = 0x17;    // light grey on blue
constexpr uint16_t kMarkColour = 0x4F;    // white on red
constexpr uint16_t kPromptColour = 0x70;  // black on light grey
constexpr uint16_t kTextOffset = 16;
constexpr uint16_t kTextBytes = kTextOffset + 128;

// The near string `text` into far memory at `at`, terminator included.
FarPtr far_text(FarPtr at, const char* text) {
  uint16_t i = 0;
  do {
    platform::machine::POKEB({static_cast<uint16_t>(at.offset + i), at.segment},
                             static_cast<uint8_t>(text[i]));
  } while (text[i++] != '\0');
  return at;
}

void centre(FarPtr text, int16_t row, uint16_t colour) {
  int16_t column = static_cast<int16_t>((80 - doscalls::FARLEN(text)) / 2);
  doscalls::TPRINT(column, row, 0, text, colour);
}

// "label" and what `routine` writes after it, on `row`.
void show_path(FarPtr scratch, int16_t row, const char* label, uint16_t (*routine)(FarPtr)) {
  FarPtr value = {static_cast<uint16_t>(scratch.offset + 16), scratch.segment};
  doscalls::TPRINT(4, row, 14, far_text(scratch, label), kLineColour);
  routine(value);
  doscalls::TPRINT(18, row, 58, value, kTitleColour);
}

void draw(FarPtr scratch) {
  FarPtr blank = {0, 0};  // offset 0: TPRINT fills blanks
  for (int16_t row = 0; row < 25; ++row) doscalls::TPRINT(0, row, 80, blank, kScreenColour);
  centre(far_text(scratch, "TONARK DOS call library"), 1, kTitleColour);
  doscalls::TPRINT(4, 4, 0,
                   far_text(scratch, "TPRINT writes straight into screen memory at B800:0000."),
                   kLineColour);
  doscalls::TPRINT(4, 5, 0,
                   far_text(scratch, "TCOLOR recolours cells and leaves their characters."),
                   kLineColour);
  doscalls::TCOLOR(4, 5, 6, kMarkColour);
  doscalls::TPRINT(-6, 6, 0, far_text(scratch, "......A field may start off the left edge."),
                   kLineColour);
  show_path(scratch, 9, "Started from:", doscalls::LOADPATH);
  show_path(scratch, 10, "Current path:", doscalls::CURRENTPATH);
  centre(far_text(scratch, " Press any key to end. "), 23, kPromptColour);
  doscalls::TEXTCURSOR(51, 23);
}

}  // namespace

bool run() {
  FarPtr block = doscalls::FMALLOC(kTextBytes, 0);
  if (block.segment == 0) return false;
  // TPRINT takes a string at offset 0 for none, so the texts start further on.
  draw({kTextOffset, block.segment});
  doscalls::GETKEY();
  doscalls::FFREE(block.offset, block.segment);
  return true;
}

}  // namespace screen_example
