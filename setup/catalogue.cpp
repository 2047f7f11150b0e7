// Building the driver catalogue: the driver files of the current directory,
// recognised by their header, read into the catalogue tables and sorted by
// description.
#include "setup/catalogue.h"

#include "platform/dos.h"
#include "platform/text.h"

namespace setup {

namespace {

using platform::dos::Stream;

constexpr const char* kInstalledName = "AUDIOSEL.COM";
constexpr const char* kOutOfMemory = "Not Enough Memory for SoundList!\n";
constexpr const char kSignature[6] = {'T', 'O', 'N', 'A', 'R', 'K'};
constexpr int32_t kLastWordOffset = kWordsOffset + 4;
constexpr uint16_t kDescriptionLength = kDescriptionBytes - 1;

bool has_signature(Stream* fh, char* name) {
  platform::dos::FSEEK(fh, kSignatureOffset, 0);
  if (platform::dos::FREAD(name, sizeof kSignature, 1, fh) != 1) return false;
  for (uint16_t n = 0; n < sizeof kSignature; ++n) {
    if (name[n] != kSignature[n]) return false;
  }
  return true;
}

// A signed file too short to hold the whole header is no driver: showing or
// configuring it would use bytes that are not in the file.
bool has_whole_header(Stream* fh) {
  uint8_t word[2];
  platform::dos::FSEEK(fh, kLastWordOffset, 0);
  return platform::dos::FREAD(word, sizeof word, 1, fh) == 1;
}

// Reads a little-endian word at the current position.
int16_t read_word(Stream* fh) {
  uint8_t bytes[2] = {0xFF, 0xFF};
  platform::dos::FREAD(bytes, sizeof bytes, 1, fh);
  return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

// Fills catalogue entry `i` from the open driver file.
void read_entry(Stream* fh, int16_t i, const char* filename, char* sl, int16_t* ba, int16_t* irq,
                int16_t* other, char (*soundfiles)[kFileNameBytes]) {
  platform::text::copy_bounded(soundfiles[i], filename, kFileNameBytes);
  char* description = sl + kDescriptionBytes * i;
  platform::text::fill_bytes(description, 0, kDescriptionBytes);
  platform::dos::FSEEK(fh, kDescriptionOffset, 0);
  platform::dos::FREAD(description, 1, kDescriptionLength, fh);
  platform::dos::FSEEK(fh, kWordsOffset, 0);
  ba[i] = read_word(fh);
  irq[i] = read_word(fh);
  other[i] = read_word(fh);
}

void exchange_bytes(char* a, char* b, uint16_t n, char* name) {
  platform::text::copy_bytes(name, a, n);
  platform::text::copy_bytes(a, b, n);
  platform::text::copy_bytes(b, name, n);
}

void exchange_word(int16_t* table, int16_t j, int16_t k) {
  const int16_t t = table[j];
  table[j] = table[k];
  table[k] = t;
}

// Exchange sort, ascending by description as unsigned bytes. Equal texts are
// never exchanged with each other, but the exchanges around them do not keep
// them in directory order.
void sort_catalogue(int16_t count, char* sl, char (*soundfiles)[kFileNameBytes], int16_t* ba,
                    int16_t* irq, int16_t* other) {
  char name[kDescriptionBytes];
  for (int16_t j = 0; j < count; ++j) {
    for (int16_t k = j + 1; k < count; ++k) {
      char* textj = sl + kDescriptionBytes * j;
      char* textk = sl + kDescriptionBytes * k;
      if (platform::text::compare(textj, textk) <= 0) continue;
      exchange_bytes(textj, textk, kDescriptionBytes, name);
      exchange_bytes(soundfiles[j], soundfiles[k], kFileNameBytes, name);
      exchange_word(ba, j, k);
      exchange_word(irq, j, k);
      exchange_word(other, j, k);
    }
  }
}

}  // namespace

int16_t GETSOUNDFILES(char (*soundfiles)[kFileNameBytes], char** soundlist, int16_t* ba,
                      int16_t* irq, int16_t* other) {
  char* sl = static_cast<char*>(platform::dos::MALLOC(kDescriptionBytes));
  if (sl == nullptr) ERROROUT(kOutOfMemory);
  uint16_t cursize = kDescriptionBytes;
  int16_t i = 0;
  char name[kDescriptionBytes];
  platform::dos::ffblk fb;

  // The tables hold kMaxSounds entries; further drivers are left out.
  int16_t found = platform::dos::FINDFIRST("*.COM", &fb, 0);
  for (; found == 0 && i < kMaxSounds; found = platform::dos::FINDNEXT(&fb)) {
    if (platform::text::equal(fb.ff_name, kInstalledName)) continue;
    Stream* fh = platform::dos::FOPEN(fb.ff_name, "rb");
    if (fh == nullptr) continue;
    if (!has_signature(fh, name) || !has_whole_header(fh)) {
      platform::dos::FCLOSE(fh);
      continue;
    }
    char* grown = static_cast<char*>(platform::dos::REALLOC(sl, cursize));
    if (grown == nullptr) ERROROUT(kOutOfMemory);
    sl = grown;
    read_entry(fh, i, fb.ff_name, sl, ba, irq, other, soundfiles);
    platform::dos::FCLOSE(fh);
    sl[kDescriptionBytes * i + kDescriptionLength] = '\0';
    ++i;
    cursize += kDescriptionBytes;
  }

  sort_catalogue(i, sl, soundfiles, ba, irq, other);
  *soundlist = sl;
  return i;
}

}  // namespace setup
