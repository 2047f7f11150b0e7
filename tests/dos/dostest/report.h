// The results of the DOS-side tests: one line per case in RESULTS.TXT of
// the current directory, written with DOS's own calls (not with the file
// services under test), so the host side can read and report them:
//   PASS name
//   FAIL name: what was seen
//   INFO name words...        values the host side checks against its own
//   END passed failed
#pragma once
#include <cstdint>

namespace dostest {

// A line being built; text and hexadecimal words are appended.
class Line {
 public:
  Line& text(const char* s);
  Line& hex(uint16_t value);  // four digits
  Line& number(uint16_t value);
  const char* c_str() const { return buffer_; }

 private:
  char buffer_[160] = {};
  uint16_t length_ = 0;
};

bool open_results();  // creates RESULTS.TXT; false when it cannot
void close_results();

// Records the case; `detail` says what was seen when it failed.
void check(bool ok, const char* name, const Line& detail);
void check(bool ok, const char* name);
void info(const Line& line);

}  // namespace dostest
