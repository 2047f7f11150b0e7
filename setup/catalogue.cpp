#include "setup/catalogue.h"

#include "platform/dos.h"

namespace setup {

// Empty piece until the catalogue is built: no drivers.
int16_t GETSOUNDFILES(char (*)[kFileNameBytes], char** soundlist, int16_t*, int16_t*, int16_t*) {
  char* sl = static_cast<char*>(platform::dos::MALLOC(kDescriptionBytes));
  if (sl == nullptr) ERROROUT("Not Enough Memory for SoundList!\n");
  *soundlist = sl;
  return 0;
}

}  // namespace setup
