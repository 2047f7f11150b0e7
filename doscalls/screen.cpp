// TPRINT, TCOLOR and TEXTCURSOR: direct output to the colour text screen.
#include "doscalls/screen.h"

#include "doscalls/farmem.h"
#include "doscalls/memory.h"
#include "platform/video.h"

namespace doscalls {
namespace {

using platform::machine::POKEB;

constexpr uint16_t kScreenSegment = 0xB800;
constexpr int kRowBytes = 160;
constexpr int kLastColumn = 79;
constexpr int kLastRow = 24;

uint16_t cell_offset(int column, int row) {
  return static_cast<uint16_t>(row * kRowBytes + column * 2);
}

// Skips up to `count` characters of the string, stopping at its terminator.
FarPtr skip_characters(FarPtr string, int count) {
  while (count-- > 0 && platform::machine::PEEKB(string) != 0) string = farmem::step(string, 1);
  return string;
}

// `cells` cells from `offset` on: the characters of `string` (none when it
// is null), blanks after its terminator, all in `attribute`.
void fill_field(uint16_t offset, int cells, FarPtr string, bool has_string, uint8_t attribute) {
  bool ended = !has_string;
  for (int i = 0; i < cells; ++i) {
    uint8_t c =
        ended ? 0 : platform::machine::PEEKB(farmem::step(string, static_cast<uint16_t>(i)));
    if (c == 0) ended = true;
    FarPtr cell = {static_cast<uint16_t>(offset + i * 2), kScreenSegment};
    POKEB(cell, ended ? ' ' : c);
    POKEB(farmem::step(cell, 1), attribute);
  }
}

}  // namespace

void TPRINT(int16_t XLOC, int16_t YLOC, int16_t LN, FarPtr STRING, uint16_t COLOR) {
  const bool has_string = STRING.offset != 0;
  int column = XLOC;
  int cells = LN;
  if (cells == 0) {
    if (!has_string) return;
    cells = FARLEN(STRING) + 1;  // one blank after the text
  }
  if (YLOC < 0 || YLOC > kLastRow || column > kLastColumn) return;
  if (column < 0) {  // the first cells fall off the left edge
    if (has_string) STRING = skip_characters(STRING, -column);
    cells += column;
    if (cells <= 0) return;
    column = 0;
  }
  if (column + cells - 1 > kLastColumn) cells = kLastColumn + 1 - column;
  fill_field(cell_offset(column, YLOC), cells, STRING, has_string, static_cast<uint8_t>(COLOR));
}

void TCOLOR(uint16_t XLOC, uint16_t YLOC, uint16_t LEN, uint16_t COLOR) {
  FarPtr attribute = {static_cast<uint16_t>(cell_offset(XLOC, YLOC) + 1), kScreenSegment};
  for (uint16_t i = 0; i < LEN; ++i) {
    POKEB(farmem::step(attribute, static_cast<uint16_t>(i * 2)), static_cast<uint8_t>(COLOR));
  }
}

void TEXTCURSOR(uint16_t XLOC, uint16_t YLOC) {
  // The BIOS takes the position in two byte registers.
  platform::video::set_cursor(static_cast<uint8_t>(XLOC), static_cast<uint8_t>(YLOC));
}

}  // namespace doscalls
