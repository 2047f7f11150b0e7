// The host platform without a terminal, for tests: keys come from a script
// and the screen is read from the emulated screen memory.
#pragma once
#include <functional>
#include <initializer_list>
#include <string_view>

namespace host::headless {

// DOS key codes: 0..255 for a byte, 256 + scan code for an extended key
// (delivered to GETCH as 0, then the scan code).
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kBackspace = 8;
inline constexpr int kUp = 256 + 72;
inline constexpr int kDown = 256 + 80;
inline constexpr int kLeft = 256 + 75;
inline constexpr int kRight = 256 + 77;
inline constexpr int kInsert = 256 + 82;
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
