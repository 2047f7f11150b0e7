// Building the driver catalogue: the driver files of the current directory,
// recognised by their header, read into the catalogue tables and sorted by
// description.
#include "setup/catalogue.h"

#include "copy/report.h"
#include "platform/dos_services.h"
#include "platform/text.h"

namespace setup {

namespace {

using platform::dos::Stream;

constexpr const char* kOutOfMemory = "Not Enough Memory for SoundList!\n";
constexpr uint16_t kDescriptionLength = kDescriptionBytes - 1;

// Reads `size` bytes at `offset` as one item. False unless the seek worked
// and every byte came: a header read cut short by the end of the file, an
// ordinary error or a disk error the user did not retry is no header at all,
// and a partly read header would show the words shifted.
bool read_at(Stream* fh, int32_t offset, void* buffer, uint16_t size) {
  if (platform::dos::FSEEK(fh, offset, 0) != 0) return false;
  return platform::dos::FREAD(buffer, size, 1, fh) == 1;
}

bool has_signature(Stream* fh, char* name) {
  if (!read_at(fh, kSignatureOffset, name, sizeof kSignature)) return false;
  for (uint16_t n = 0; n < sizeof kSignature; ++n) {
    if (name[n] != kSignature[n]) return false;
  }
  return true;
}

// Reads the description and the three words of a signed file into entry `i`.
// False when either cannot be read whole (also when the file is too short to
// hold the whole header): the file is then passed over, and the entry's
// places are taken by the next driver.
bool read_entry(Stream* fh, int16_t i, const char* filename, char* sl, int16_t* ba, int16_t* irq,
                int16_t* other, char (*soundfiles)[kFileNameBytes]) {
  char* description = sl + kDescriptionBytes * i;
  uint8_t bytes[kWordsBytes];
  if (!read_at(fh, kDescriptionOffset, description, kDescriptionLength)) return false;
  if (!read_at(fh, kWordsOffset, bytes, sizeof bytes)) return false;
  description[kDescriptionLength] = '\0';
  int16_t words[3];
  UNPACKWORDS(bytes, words);
  ba[i] = words[0];
  irq[i] = words[1];
  other[i] = words[2];
  platform::text::copy_bounded(soundfiles[i], filename, kFileNameBytes);
  return true;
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

// What a directory search gives when nothing matches: "no more files", or
// "file not found" from some versions of DOS.
constexpr int16_t kNoMoreFiles = 0x12;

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
    if (!has_signature(fh, name)) {
      platform::dos::FCLOSE(fh);
      continue;
    }
    char* grown = static_cast<char*>(platform::dos::REALLOC(sl, cursize));
    if (grown == nullptr) ERROROUT(kOutOfMemory);
    sl = grown;
    const bool whole = read_entry(fh, i, fb.ff_name, sl, ba, irq, other, soundfiles);
    platform::dos::FCLOSE(fh);
    if (!whole) continue;
    ++i;
    cursize += kDescriptionBytes;
  }
  // A folder that could not be listed is not an empty one: the user learns
  // why once the screen is back, and the run ends with status 1.
  const int16_t stop = found == 0 ? 0 : platform::dos::ERRNO;
  if (stop != 0 && stop != kNoMoreFiles && stop != platform::dos::kErrorFileNotFound) {
    install::REPORTUNLISTED(stop);
  }

  sort_catalogue(i, sl, soundfiles, ba, irq, other);
  *soundlist = sl;
  return i;
}

}  // namespace setup
