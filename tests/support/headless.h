// The host platform without a terminal, for tests: keys come from a script
// and the screen is read from the emulated screen memory.
#pragma once
#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/keycodes.h"

namespace host::headless {

// DOS key codes for scripts: 0..255 for a byte, 256 + scan code for an
// extended key (delivered to GETCH as 0, then the scan code).
using platform::keys::kBackspace;
using platform::keys::kDown;
using platform::keys::kEnter;
using platform::keys::kEsc;
using platform::keys::kInsert;
using platform::keys::kLeft;
using platform::keys::kRight;
using platform::keys::kUp;
inline int function_key(int n) { return 256 + (n <= 10 ? 58 + n : 122 + n); }

// Empties the key script, blanks the screen (attribute 0x07), puts the
// cursor at the top left with the normal shape, and resets the console.
void reset();

void push_keys(std::initializer_list<int> codes);
void push_text(std::string_view text);
int keys_left();

// Called with the number of keys taken so far, just before each key byte
// sequence is taken: tests look at the screen there.
void on_key(std::function<void(int taken)> hook);

// Running out of scripted keys is a fault of the test: it is reported and
// the test process ends.

int cursor_shape();
int beeps();

}  // namespace host::headless
