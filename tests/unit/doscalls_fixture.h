// Fixture of the DOS call library's tests: a freshly powered emulated PC
// with the program loaded into it (a small environment, known program path),
// a temporary current directory, and helpers to put and read bytes in the
// emulated memory.
#pragma once
#include <string>
#include <string_view>

#include "platform/host/program/program.h"
#include "platform/host/pc/board.h"
#include "platform/host/pc/memory.h"
#include "platform/machine.h"
#include "tests/support/headless_test.h"
#include "tests/unit/doscalls_cases.h"

namespace tonark::testing {

using platform::machine::FarPtr;

class DosCallsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    host::pc::power_on({});
    host::program::Program program;
    program.environment = {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS"};
    program.host_path = "/opt/tonark/setup.exe";
    host::program::start(program);
    host::program::clear_transfers();
  }

  static uint8_t* at(uint32_t linear) { return host::pc::memory() + host::pc::wrap(linear); }

  // Bytes as given, without a terminator, at the linear address of `to`
  // on (wrapping at 1 MiB).
  static void put_bytes(FarPtr to, std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      *at(platform::machine::linear(to) + i) = static_cast<uint8_t>(bytes[i]);
    }
  }
  static FarPtr put_string(FarPtr to, std::string_view text) {
    put_bytes(to, std::string(text) + '\0');
    return to;
  }
  static std::string bytes_at(FarPtr from, size_t count) {
    std::string bytes;
    for (size_t i = 0; i < count; ++i) {
      bytes += static_cast<char>(*at(platform::machine::linear(from) + i));
    }
    return bytes;
  }
  static std::string string_at(FarPtr from) {
    std::string text;
    for (uint32_t i = 0; *at(platform::machine::linear(from) + i) != 0; ++i) {
      text += static_cast<char>(*at(platform::machine::linear(from) + i));
    }
    return text;
  }

  // The shared test pattern (doscalls_cases.h) as bytes.
  static std::string pattern(size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) {
      bytes[i] = static_cast<char>(tonark::doscalls_cases::pattern_byte(static_cast<uint32_t>(i)));
    }
    return bytes;
  }
};

}  // namespace tonark::testing
