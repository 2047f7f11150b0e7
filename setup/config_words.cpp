#include "setup/config_words.h"

#include "platform/console.h"
#include "platform/dos_services.h"
#include "setup/catalogue.h"
#include "setup/globals.h"

namespace setup {

namespace {

namespace con = platform::console;
namespace dos = platform::dos;

// The six header bytes at offset 262, read or written as one item.
bool READBYTES(dos::Stream* stream, uint8_t bytes[kWordsBytes]) {
  return dos::FSEEK(stream, kWordsOffset, 0) == 0 && dos::FREAD(bytes, kWordsBytes, 1, stream) == 1;
}

bool WRITEBYTES(dos::Stream* stream, const uint8_t bytes[kWordsBytes]) {
  return dos::FSEEK(stream, kWordsOffset, 0) == 0 &&
         dos::FWRITE(bytes, kWordsBytes, 1, stream) == 1;
}

}  // namespace

int16_t WRITEWORDS(int16_t driver) {
  dos::Stream* stream = dos::FOPEN(SOUNDFILES[driver], "r+b");
  if (stream == nullptr) return -1;
  const int16_t values[3] = {BASEADDR[driver], IRQ[driver], OTHER[driver]};
  uint8_t fresh[kWordsBytes];
  PACKWORDS(values, fresh);
  // The bytes the file holds now are what a failed write puts back. A file
  // whose header cannot be read whole any more gets nothing written into it.
  uint8_t previous[kWordsBytes];
  bool written = READBYTES(stream, previous);
  if (written) {
    // One write of all six bytes. Should it fail or come up short, the old
    // bytes go back (as far as the disk lets them), so the file never keeps a
    // new base address with an old IRQ.
    written = WRITEBYTES(stream, fresh);
    if (!written) WRITEBYTES(stream, previous);
  }
  if (dos::FCLOSE(stream) != 0) written = false;
  return written ? 0 : -1;
}

void RELOADWORDS(int16_t driver, const int16_t known[3]) {
  int16_t values[3] = {known[0], known[1], known[2]};
  // All three words come from the file or none: a part would mix two states.
  dos::Stream* stream = dos::FOPEN(SOUNDFILES[driver], "rb");
  if (stream != nullptr) {
    uint8_t bytes[kWordsBytes];
    if (READBYTES(stream, bytes)) UNPACKWORDS(bytes, values);
    dos::FCLOSE(stream);
  }
  BASEADDR[driver] = values[0];
  IRQ[driver] = values[1];
  OTHER[driver] = values[2];
}

void SHOWWRITEFAILURE(const char* name) {
  con::TEXTCOLOR(0);
  con::TEXTBACKGROUND(3);
  con::CLRSCR();
  con::CPUTS("Could not write the values into ");
  con::CPUTS(name);
  con::CPUTS(".\r\n\nPress any key.");
  // An extended key comes as 0 and its code: take both, so the code does
  // not reach the menu as a key of its own.
  if (con::GETCH() == 0) con::GETCH();
}

}  // namespace setup
