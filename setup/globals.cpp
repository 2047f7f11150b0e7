/*
 * Defines the setup's shared state and driver catalogue tables, plus a readability check for
 * files.
 */
#include "setup/globals.h"

#include "platform/dos_services.h"

namespace setup {

int16_t SOUND;
int16_t MYABORT;
int16_t SPECIALCRITERROR;
int16_t SOUNDBLASTER;
int16_t SOUNDBLASTERBASEADDRESS;
int16_t SOUNDBLASTERIRQ;
int16_t SOUNDAVAIL;
char SCRATCH[80];
platform::console::text_info SAVETI;
uint8_t* SAVEBFFR;

char SOUNDFILES[kMaxSounds][kFileNameBytes];
int16_t BASEADDR[kMaxSounds];
int16_t IRQ[kMaxSounds];
int16_t OTHER[kMaxSounds];

// Only opening is tested: a file that exists but cannot be opened counts as absent.
int16_t EXISTS(const char* path) {
  platform::dos::Stream* stream = platform::dos::FOPEN(path, "r");
  if (stream == nullptr) return 0;
  platform::dos::FCLOSE(stream);
  return 1;
}

}  // namespace setup
