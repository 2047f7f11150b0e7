#include "platform/host/terminal/cp437.h"

#include <array>
#include <string_view>

namespace host::cp437 {
namespace {

// Every code as the PC's character generator draws it. 0x00 (space) and 0xFF
// (no-break space) draw blank; the control codes draw their glyphs, as on the
// PC screen.
// clang-format off
constexpr const char* kGlyphs[256] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",  // 0x00
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",  // 0x10
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",  // 0x20
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",  // 0x30
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",  // 0x40
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",  // 0x50
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",  // 0x60
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",  // 0x70
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",  // 0x80
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",  // 0x90
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",  // 0xA0
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",  // 0xB0
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",  // 0xC0
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",  // 0xD0
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",  // 0xE0
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0",  // 0xF0
};

// ASCII stand-ins for the codes outside 0x20..0x7E: frame lines become - and
// |, corners and junctions +, blocks #, letters lose their accents.
constexpr std::string_view kAsciiLow =
    " oo******oooodd*"   // 0x00
    "><|!PS-|^v><L-^v";  // 0x10
constexpr std::string_view kAsciiHigh =
    "^"                  // 0x7F
    "CueaaaaceeeiiiAA"   // 0x80
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--%%!<>"   // 0xA0
    "###|++++++|+++++"   // 0xB0
    "++++-++++++++-++"   // 0xC0
    "+++++++++++#####"   // 0xD0
    "aBGpSsutFTOd8oen"   // 0xE0
    "=+><||/~o..vn2# ";  // 0xF0
// clang-format on
static_assert(kAsciiLow.size() == 0x20 && kAsciiHigh.size() == 0x81);

uint32_t decode_utf8(const char* text) {
  auto byte = [&](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(text[i])); };
  uint32_t lead = byte(0);
  if (lead < 0x80) return lead;
  if (lead < 0xE0) return ((lead & 0x1F) << 6) | (byte(1) & 0x3F);
  if (lead < 0xF0) return ((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
  return ((lead & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
         (byte(3) & 0x3F);
}

}  // namespace

const char* utf8(uint8_t code) { return kGlyphs[code]; }

uint32_t unicode(uint8_t code) {
  static const std::array<uint32_t, 256> points = [] {
    std::array<uint32_t, 256> table{};
    for (int code = 0; code < 256; ++code) table[code] = decode_utf8(kGlyphs[code]);
    return table;
  }();
  return points[code];
}

int from_unicode(uint32_t point) {
  if (point < 0x7F) return static_cast<int>(point);  // 0x00 draws blank too: space is 0x20
  for (int code = 0x7F; code < 256; ++code) {
    if (unicode(static_cast<uint8_t>(code)) == point) return code;
  }
  for (int code = 1; code < 0x20; ++code) {
    if (unicode(static_cast<uint8_t>(code)) == point) return code;
  }
  return -1;
}

char ascii(uint8_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<char>(code);
  if (code < 0x20) return kAsciiLow[code];
  return kAsciiHigh[code - 0x7F];
}

}  // namespace host::cp437
