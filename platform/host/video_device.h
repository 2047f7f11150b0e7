// The host's video and keyboard device beyond what the core sees
// (platform/video.h): where keys come from when no terminal is open, and
// the device's state for a fresh start.
#pragma once

namespace host::video {

// Keys when no terminal is open (a test's key script): `next` gives 0..255
// for a byte or 256 + scan code for an extended key, and is called only
// when the program reads a key; `ready` tells whether one waits.
struct KeySource {
  bool (*ready)();
  int (*next)();
};
// Without a source, reading a key with no terminal open is a fault: it is
// reported and the process ends.
void set_key_source(KeySource source);
// Called at every beep, after the terminal's own; null for none.
void on_beep(void (*hook)());

// 1 while the second byte of an extended key waits to be read, else 0.
int pending_key_bytes();

// The cursor shape last set (a platform::video::CursorShape).
int cursor_shape();

// Blanks the screen (attribute 07h), puts the cursor at the top left with
// the normal shape and forgets a half-delivered extended key.
void reset();

}  // namespace host::video
