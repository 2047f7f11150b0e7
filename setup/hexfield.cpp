#include "setup/hexfield.h"

#include "platform/console.h"
#include "platform/format.h"
#include "platform/keycodes.h"
#include "platform/text.h"

namespace setup {

namespace {

namespace con = platform::console;

using platform::keys::kBackspace;
using platform::keys::kEnter;
using platform::keys::kEsc;
constexpr int16_t kDigits = 4;  // the field is four columns wide

bool IS_HEXDIGIT(uint8_t ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'); }

bool IS_ACCEPTED(uint8_t ch) {
  return ch == kEsc || ch == kEnter || ch == kBackspace || IS_HEXDIGIT(ch);
}

// The next accepted key, upper-cased. Everything else is dropped silently;
// an extended key's leading 0 is never accepted, so its code is judged on
// its own (F7 to F10 give A to D).
uint8_t GETFIELDKEY() {
  for (;;) {
    uint8_t ch = platform::text::upper(static_cast<uint8_t>(con::GETCH()));
    if (IS_ACCEPTED(ch)) return ch;
  }
}

}  // namespace

int16_t GETHEX(int16_t x, int16_t y, int16_t startvalue) {
  char in[6] = {};
  int16_t ip = 0;
  uint8_t ch = 0;

  con::_SETCURSORTYPE(2);
  con::GOTOXY(x, y);
  while (ch != kEnter && ch != kEsc) {
    ch = GETFIELDKEY();
    if (ch == kBackspace) {
      // Blank the last digit and leave the cursor on its column.
      if (ip > 0) {
        con::PUTCH(8);
        con::PUTCH(32);
        con::PUTCH(8);
        --ip;
      }
    } else if (IS_HEXDIGIT(ch) && ip < kDigits) {
      con::PUTCH(ch);
      in[ip++] = static_cast<char>(ch);
    }
  }
  if (ch == kEnter) {
    // Enter alone keeps the value: it goes through its text like a typed one.
    if (ip == 0) {
      platform::text::format(in, sizeof in, "%X", startvalue);
    } else {
      in[ip] = '\0';
    }
  }
  con::_SETCURSORTYPE(0);

  auto value = static_cast<int16_t>(platform::text::scan_hex(in));
  if (ch == kEsc) value = -1;
  return value;
}

}  // namespace setup
