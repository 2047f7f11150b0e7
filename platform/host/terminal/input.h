// Keys from the terminal: bytes read from the tty, decoded into DOS key
// codes, waiting at most the escape delay for the rest of a sequence.
#pragma once

namespace host::terminal::input {

inline constexpr int kGone = -1;     // the terminal went away
inline constexpr int kResized = -3;  // the terminal changed size; no key yet

// Reads keys from `tty_fd`; `wake_fd` becomes readable when the terminal is
// resized. `utf8` as for keys::decode.
void start(int tty_fd, int wake_fd, bool utf8);

// Waits for the next key (a DOS key code), a resize or the end.
int next();

// True when a key is waiting; never waits.
bool waiting();

// The escape delay in milliseconds: ESCDELAY when the user set it, else 25.
int escape_delay_ms(const char* setting);

}  // namespace host::terminal::input
