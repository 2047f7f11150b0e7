// The DOS program's arguments from the command tail in its program segment
// prefix: a length byte, the text, a carriage return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/command_tail.h"

namespace {

// The 128 bytes at PSP:0080h for `text`, with `length` as the length byte
// (-1: the text's own length), ended by CR and followed by leftover bytes.
std::vector<uint8_t> tail_bytes(const std::string& text, int length = -1) {
  std::vector<uint8_t> bytes(128, 'Z');
  bytes[0] = static_cast<uint8_t>(length < 0 ? text.size() : length);
  for (size_t i = 0; i < text.size() && i + 1 < bytes.size(); ++i) bytes[1 + i] = text[i];
  if (text.size() + 1 < bytes.size()) bytes[1 + text.size()] = '\r';
  return bytes;
}

std::vector<std::string> words_of(const std::vector<uint8_t>& tail) {
  char text[dos_machine::kTailTextBytes + 1];
  dos_machine::copy_tail(tail.data(), text);
  char* words[64];
  const int count = dos_machine::split_words(text, words, 64);
  return std::vector<std::string>(words, words + count);
}

struct TailCase {
  const char* name;
  std::vector<uint8_t> tail;
  std::vector<std::string> words;
};

TEST(CommandTail, WordsAreSeparatedByBlanksAndTabs) {
  const TailCase cases[] = {
      {"no arguments", tail_bytes(""), {}},
      {"only blanks", tail_bytes("   "), {}},
      {"one word after DOS's blank", tail_bytes(" X"), {"X"}},
      {"several", tail_bytes(" one  two\tthree "), {"one", "two", "three"}},
      {"length shorter than the text", tail_bytes(" abc def", 4), {"abc"}},
      {"CR before the length's end", tail_bytes(" abc", 20), {"abc"}},
  };
  for (const TailCase& c : cases) {
    EXPECT_EQ(words_of(c.tail), c.words) << c.name;
  }
}

TEST(CommandTail, ALengthBeyondThePrefixIsCutAtItsEnd) {
  // Given a length byte of 255 and no carriage return in the 127 bytes
  std::vector<uint8_t> tail(128, 'a');
  tail[0] = 255;
  char text[dos_machine::kTailTextBytes + 1];
  dos_machine::copy_tail(tail.data(), text);
  EXPECT_EQ(std::string(text), std::string(127, 'a'));
}

TEST(CommandTail, NoMoreWordsThanThereIsRoomFor) {
  char text[] = "a b c d";
  char* words[2];
  EXPECT_EQ(dos_machine::split_words(text, words, 2), 2);
  EXPECT_EQ(std::string(words[0]), "a");
  EXPECT_EQ(std::string(words[1]), "b");
}

}  // namespace
