// The command tail that DOS keeps in the program segment prefix at 0080h: a
// length byte, then the text typed after the program's name, ended by a
// carriage return. Written as plain code so that the host tests it too.
#pragma once
#include <cstdint>

namespace dos_machine {

inline constexpr uint16_t kTailTextBytes = 127;  // 0081h to 00FFh

// Copies the tail's text out of the prefix (it shares the bytes with the
// first disk transfer area) into `text` (kTailTextBytes + 1 bytes), up to
// its length byte or its carriage return, and ends it with a NUL.
inline void copy_tail(const uint8_t* tail, char* text) {
  uint16_t length = tail[0];
  if (length > kTailTextBytes) length = kTailTextBytes;
  uint16_t n = 0;
  for (; n < length && tail[1 + n] != '\r'; ++n) text[n] = static_cast<char>(tail[1 + n]);
  text[n] = '\0';
}

// Splits `text` in place into words separated by blanks and tabs; stores at
// most `capacity` of them in `words` and returns how many it stored.
inline int split_words(char* text, char** words, int capacity) {
  int count = 0;
  char* p = text;
  while (*p != '\0' && count < capacity) {
    while (*p == ' ' || *p == '\t') *p++ = '\0';
    if (*p == '\0') break;
    words[count++] = p;
    while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
    if (*p != '\0') *p++ = '\0';  // the word ends here even if it is the last one kept
  }
  return count;
}

}  // namespace dos_machine
