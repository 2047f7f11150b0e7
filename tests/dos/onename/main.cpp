// ONENAME.COM: both files of the program must see the header's constant at
// one address holding its text. Writes "one address" or what each file
// sees, and ends with exit status 0 or 1.
#include <cstdint>

#include "platform/dos/registers.h"
#include "tests/dos/onename/name.h"

namespace {

void write(const char* text) { dos_machine::write_text(dos_machine::kStandardOutputHandle, text); }

void write_address(const char* label, const char* p) {
  char hex[5] = {};
  uint16_t value = dos_machine::near_offset(p);
  for (int i = 3; i >= 0; --i, value >>= 4) hex[i] = "0123456789ABCDEF"[value & 0xF];
  write(label);
  write(hex);
  write("\r\n");
}

bool holds_name(const char* p) {
  const char expected[] = "ONENAME";
  for (int i = 0; i < static_cast<int>(sizeof expected); ++i) {
    if (p[i] != expected[i]) return false;
  }
  return true;
}

}  // namespace

int main(int, char**) {
  const char* here = kName;
  const char* there = name_in_other_file();
  if (here == there && holds_name(here)) {
    write("one address\r\n");
    return 0;
  }
  write_address("main.cpp sees ", here);
  write_address("other.cpp sees ", there);
  return 1;
}
