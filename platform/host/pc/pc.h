// The emulated PC as a whole.
#pragma once

namespace host::pc {

// Powers on the machine: memory, interrupt controllers, timer, and a
// SoundBlaster-compatible card when `blaster` (the BLASTER variable, such as
// "A220 I5 D1 T6") describes one. Null or malformed: no card.
void boot(const char* blaster);

}  // namespace host::pc
