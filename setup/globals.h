// The global state of a setup run and the driver catalogue tables. All of it
// is static and 0 when the program starts.
#pragma once
#include <cstdint>

#include "platform/console.h"

namespace setup {

inline constexpr int kMaxSounds = 100;        // entries of the catalogue tables
inline constexpr int kFileNameBytes = 13;     // 8.3 name and its NUL
inline constexpr int kDescriptionBytes = 41;  // 40 description bytes and a NUL
inline constexpr int kNoSetting = -1;         // a hardware word of 0xFFFF

extern int16_t SOUND;             // highlighted, then chosen driver; -1 after cancel
extern int16_t MYABORT;           // 1 when the setup was cancelled
extern int16_t SPECIALCRITERROR;  // nonzero: disk errors answered without a dialog
extern int16_t SOUNDBLASTER;      // nonzero when detection found a card
extern int16_t SOUNDBLASTERBASEADDRESS;
extern int16_t SOUNDBLASTERIRQ;
extern int16_t SOUNDAVAIL;  // 1 when the catalogue holds a driver
extern char SCRATCH[80];    // detection hints of the configuration pages
extern platform::console::text_info SAVETI;
extern uint8_t* SAVEBFFR;  // the whole screen found at start

// The driver catalogue, indexed by driver number.
extern char SOUNDFILES[kMaxSounds][kFileNameBytes];
extern int16_t BASEADDR[kMaxSounds];
extern int16_t IRQ[kMaxSounds];
extern int16_t OTHER[kMaxSounds];

// Shows `msg` on a cleared white-on-black screen and ends with exit code 1.
[[noreturn]] void ERROROUT(const char* msg);

// The far-memory pair the DOS call library expects: setup/memory.h.

// 1 when `path` can be opened for reading, else 0.
int16_t EXISTS(const char* path);

}  // namespace setup
