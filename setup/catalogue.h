// The driver header and the driver catalogue.
//
// Driver header (offsets from the start of the file, words little-endian):
//     0   3  not examined (a jump over the header)
//     3   6  signature "TONARK"
//     9   3  not examined
//    12  40  description; a NUL ends it early
//    52 210  not examined
//   262   2  base address word  (0xFFFF: no such setting)
//   264   2  IRQ word
//   266   2  extra value word
#pragma once
#include <cstdint>

#include "setup/globals.h"

namespace setup {

inline constexpr int32_t kSignatureOffset = 3;
// The signature's six bytes, without a terminator.
inline constexpr char kSignature[6] = {'T', 'O', 'N', 'A', 'R', 'K'};
inline constexpr int32_t kDescriptionOffset = 12;
inline constexpr int32_t kWordsOffset = 262;
inline constexpr uint16_t kWordsBytes = 6;

// The name the chosen driver is installed under, in the current directory;
// the catalogue leaves it out.
constexpr const char* kInstalledName = "AUDIOSEL.COM";

// The three words (base address, IRQ, extra value) as the six header bytes,
// each low byte first whatever the machine's byte order. Readers and writers
// of the words go through these two, so the words move as one block.
constexpr void PACKWORDS(const int16_t words[3], uint8_t bytes[kWordsBytes]) {
  for (int n = 0; n < 3; ++n) {
    const auto value = static_cast<uint16_t>(words[n]);
    bytes[2 * n] = static_cast<uint8_t>(value & 0xFF);
    bytes[2 * n + 1] = static_cast<uint8_t>(value >> 8);
  }
}

constexpr void UNPACKWORDS(const uint8_t bytes[kWordsBytes], int16_t words[3]) {
  for (int n = 0; n < 3; ++n) {
    words[n] = static_cast<int16_t>(bytes[2 * n] | (bytes[2 * n + 1] << 8));
  }
}

// Catalogues the drivers of the current directory, sorted by description.
// `*soundlist` receives the description buffer (41 bytes an entry).
// Returns the number of drivers.
int16_t GETSOUNDFILES(char (*soundfiles)[kFileNameBytes], char** soundlist, int16_t* ba,
                      int16_t* irq, int16_t* other);

}  // namespace setup
