#include "setup/config_words.h"

#include "platform/console.h"
#include "platform/dos.h"
#include "setup/catalogue.h"
#include "setup/globals.h"

namespace setup {

namespace {

namespace con = platform::console;
namespace dos = platform::dos;

constexpr int16_t kWords = 3;  // base address, IRQ, extra value

void WORDSOF(int16_t driver, int16_t* words[kWords]) {
  words[0] = &BASEADDR[driver];
  words[1] = &IRQ[driver];
  words[2] = &OTHER[driver];
}

// One word as two bytes, low byte first, whatever the machine's byte order.
bool PUTWORD(dos::Stream* stream, int16_t word) {
  const auto value = static_cast<uint16_t>(word);
  const uint8_t bytes[2] = {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
  return dos::FWRITE(bytes, 2, 1, stream) == 1;
}

bool GETWORD(dos::Stream* stream, int16_t* word) {
  uint8_t bytes[2];
  if (dos::FREAD(bytes, 2, 1, stream) != 1) return false;
  *word = static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
  return true;
}

}  // namespace

int16_t WRITEWORDS(int16_t driver) {
  dos::Stream* stream = dos::FOPEN(SOUNDFILES[driver], "r+b");
  if (stream == nullptr) return -1;
  int16_t* words[kWords];
  WORDSOF(driver, words);
  // A failed seek or write stops the rest: nothing lands at a wrong place.
  bool written = dos::FSEEK(stream, kWordsOffset, 0) == 0;
  for (int16_t i = 0; i < kWords && written; ++i) written = PUTWORD(stream, *words[i]);
  if (dos::FCLOSE(stream) != 0) written = false;
  return written ? 0 : -1;
}

void RELOADWORDS(int16_t driver, const int16_t known[3]) {
  int16_t* words[kWords];
  WORDSOF(driver, words);
  for (int16_t i = 0; i < kWords; ++i) *words[i] = known[i];
  dos::Stream* stream = dos::FOPEN(SOUNDFILES[driver], "rb");
  if (stream == nullptr) return;
  if (dos::FSEEK(stream, kWordsOffset, 0) == 0) {
    for (int16_t i = 0; i < kWords && GETWORD(stream, words[i]); ++i) {
    }
  }
  dos::FCLOSE(stream);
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
