#include "platform/host/terminal/keys.h"

#include <cstdint>

#include "platform/host/terminal/cp437.h"

namespace host::terminal::keys {
namespace {

constexpr char kEscByte = 0x1B;

uint8_t at(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

// A sequence cut short: wait for the rest, or drop it once nothing more comes.
Decoded unfinished(std::string_view bytes, Follow follow) {
  if (follow == Follow::kMayFollow) return {kNeedMore, 0};
  return {kSwallowed, bytes.size()};
}

// The number in "ESC [ n ; m ~" and its modifier; a key sends at most two
// numbers of digits. Returns false for anything else (private or colon forms).
bool parse_parameters(std::string_view text, int* number) {
  int values = 0;
  int first = 0;
  bool digits = false;
  for (char c : text) {
    if (c == ';') {
      if (++values > 1) return false;
      digits = false;
    } else if (c >= '0' && c <= '9') {
      if (values == 0 && first < 1000) first = first * 10 + (c - '0');
      digits = true;
    } else {
      return false;
    }
  }
  if (values == 1 && !digits) return false;
  *number = text.empty() || text[0] == ';' ? 1 : first;
  return true;
}

// Keys that end in a letter, in CSI and SS3 forms (xterm, rxvt, tmux). The
// lower-case arrows are rxvt's shifted and controlled ones.
int letter_key(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'a': return kUp;
    case 'b': return kDown;
    case 'c': return kRight;
    case 'd': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return kF1;
    case 'Q': return kF1 + 1;
    case 'R': return kF1 + 2;
    case 'S': return kF1 + 3;
    default: return kSwallowed;
  }
}

// "ESC [ n ~": the VT220 numbering used by xterm, the Linux console, rxvt
// and tmux (11..15 F1..F5, 17..21 F6..F10, 23 and 24 F11 and F12; rxvt's
// Home and End are 7 and 8); rxvt ends modified keys with ^, $ or @.
int numbered_key(int number) {
  if (number >= 11 && number <= 15) return kF1 + number - 11;
  if (number >= 17 && number <= 21) return kF1 + 5 + number - 17;
  switch (number) {
    case 1: return kHome;
    case 2: return kInsert;
    case 3: return kDelete;
    case 4: return kEnd;
    case 5: return kPageUp;
    case 6: return kPageDown;
    case 7: return kHome;
    case 8: return kEnd;
    case 23: return kF11;
    case 24: return kF12;
    default: return kSwallowed;
  }
}

int csi_key(std::string_view parameters, char final) {
  int number = 0;
  if (!parse_parameters(parameters, &number)) return kSwallowed;
  if (final == '~' || final == '^' || final == '$' || final == '@') return numbered_key(number);
  if (number != 1) return kSwallowed;  // a letter key carries at most a modifier
  return letter_key(final);
}

// Pre: bytes start with ESC [ [ (the Linux console's F1..F5: ESC [ [ A..E).
Decoded linux_function_key(std::string_view bytes, Follow follow) {
  if (bytes.size() < 4) return unfinished(bytes, follow);
  char final = bytes[3];
  if (final >= 'A' && final <= 'E') return {kF1 + (final - 'A'), 4};
  if (at(bytes, 3) < 0x20 || at(bytes, 3) > 0x7E) return {kSwallowed, 3};
  return {kSwallowed, 4};
}

// Pre: bytes start with ESC [. Parameter bytes, intermediate bytes, then one
// final byte; a byte outside the form ends the sequence and stays for the
// next key.
Decoded control_sequence(std::string_view bytes, Follow follow) {
  if (bytes.size() > 2 && bytes[2] == '[') return linux_function_key(bytes, follow);
  size_t i = 2;
  while (i < bytes.size() && at(bytes, i) >= 0x30 && at(bytes, i) <= 0x3F) ++i;
  size_t parameters_end = i;
  while (i < bytes.size() && at(bytes, i) >= 0x20 && at(bytes, i) <= 0x2F && bytes[i] != '$') ++i;
  if (i == bytes.size()) return unfinished(bytes, follow);
  uint8_t final = at(bytes, i);
  if ((final < 0x40 || final > 0x7E) && final != '$') return {kSwallowed, i};
  if (i != parameters_end) return {kSwallowed, i + 1};  // intermediates: no key sends them
  return {csi_key(bytes.substr(2, parameters_end - 2), static_cast<char>(final)), i + 1};
}

// Keys of the numeric keypad in application mode: ESC O j..y, M, X.
int keypad_key(char final) {
  if (final == 'M') return kEnter;
  if (final == 'X') return '=';
  if (final >= 'j' && final <= 'y') return "*+,-./0123456789"[final - 'j'];
  return kSwallowed;
}

// Pre: bytes start with ESC O. Old xterms put a modifier digit before the
// final letter.
Decoded single_shift(std::string_view bytes, Follow follow) {
  size_t i = 2;
  while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
  if (i == bytes.size()) return unfinished(bytes, follow);
  uint8_t final = at(bytes, i);
  if (final < 0x40 || final > 0x7E) return {kSwallowed, i};
  int key = letter_key(static_cast<char>(final));
  if (key == kSwallowed) key = keypad_key(static_cast<char>(final));
  return {key, i + 1};
}

Decoded escape(std::string_view bytes, bool utf8, Follow follow);

// Pre: bytes start with ESC ESC. Alt + a key that sends a sequence (rxvt,
// PuTTY, xterm's meta-sends-escape: Alt+Up is ESC ESC [ A) is swallowed
// whole; otherwise the first ESC was a key of its own.
Decoded escape_then_escape(std::string_view bytes, bool utf8, Follow follow) {
  if (bytes.size() == 2) {
    return follow == Follow::kMayFollow ? Decoded{kNeedMore, 0} : Decoded{kEsc, 1};
  }
  if (bytes[2] != '[' && bytes[2] != 'O') return {kEsc, 1};
  Decoded sequence = escape(bytes.substr(1), utf8, follow);
  if (sequence.key == kNeedMore) return sequence;
  return {kSwallowed, 1 + sequence.consumed};
}

// Pre: bytes start with ESC.
Decoded escape(std::string_view bytes, bool utf8, Follow follow) {
  if (bytes.size() == 1) {
    return follow == Follow::kMayFollow ? Decoded{kNeedMore, 0} : Decoded{kEsc, 1};
  }
  if (bytes[1] == '[') return control_sequence(bytes, follow);
  if (bytes[1] == 'O') return single_shift(bytes, follow);
  if (bytes[1] == kEscByte) return escape_then_escape(bytes, utf8, follow);
  // Alt + key: ESC and that key's bytes, as one swallowed key.
  Decoded alt = decode(bytes.substr(1), utf8, follow);
  if (alt.key == kNeedMore) return alt;
  return {kSwallowed, 1 + alt.consumed};
}

bool continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the UTF-8 sequence `lead` begins; 0 when it begins none.
size_t sequence_length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Pre: bytes start with a byte of 0x80 or above.
Decoded utf8_character(std::string_view bytes, Follow follow) {
  uint8_t lead = at(bytes, 0);
  size_t length = sequence_length(lead);
  if (length == 0) return {kSwallowed, 1};
  uint32_t point = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return unfinished(bytes, follow);
    if (!continuation(at(bytes, i))) return {kSwallowed, i};
    point = (point << 6) | (at(bytes, i) & 0x3F);
  }
  static constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kSmallest[length]) return {kSwallowed, length};  // an overlong form is no character
  int code = cp437::from_unicode(point);
  return {code >= 0 ? code : kSwallowed, length};
}

}  // namespace

Decoded decode(std::string_view bytes, bool utf8, Follow follow) {
  if (bytes.empty()) return {kNeedMore, 0};
  uint8_t first = at(bytes, 0);
  if (first == kEscByte) return escape(bytes, utf8, follow);
  if (first == 0) return {kCtrlAt, 1};  // as the PC gives it: 0, then scan code 3
  if (first == 0x7F || first == 0x08) return {kBackspace, 1};
  if (first == '\r' || first == '\n') return {kEnter, 1};
  if (first < 0x80 || !utf8) return {first, 1};
  return utf8_character(bytes, follow);
}

}  // namespace host::terminal::keys
