/*
 * Gives each headless test its own temporary directory under TMPDIR (or /tmp when that is unset or
 * empty), switches into it before the test and back out after, then deletes it. SetUp also resets
 * the headless host, so every test starts with a blank screen and an empty key script. The other
 * helpers read emulated screen cells and whole files by relative name, so they work inside that
 * directory.
 */
#include "tests/support/headless_test.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/screen_memory.h"

namespace tonark::testing {

void HeadlessTest::SetUp() {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string pattern = std::string(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp") +
                        "/tonark-test-XXXXXX";
  // mkdtemp rewrites the XXXXXX in place, so pattern becomes the directory's real name; the
  // assertion stops SetUp before the chdir if creation failed.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
  dir_ = pattern;
  previous_dir_ = std::filesystem::current_path().string();
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  host::headless::reset();
}

void HeadlessTest::TearDown() {
  if (!previous_dir_.empty()) (void)::chdir(previous_dir_.c_str());
  std::error_code ignored;
  // The directory's owner permissions are restored first, so remove_all can still delete entries
  // after a test changed the directory's mode; errors are ignored so teardown never fails a test.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

// Cells are two bytes, character then attribute, row after row; if kColumns is 80, column 1 of row
// 2 has its character at byte (1 * 80 + 0) * 2 = 160.
char HeadlessTest::ch(int column, int row) {
  return static_cast<char>(
      platform::video::screen_cells()[((row - 1) * platform::video::kColumns + column - 1) * 2]);
}

uint8_t HeadlessTest::attr(int column, int row) {
  return platform::video::screen_cells()[((row - 1) * platform::video::kColumns + column - 1) * 2 +
                                         1];
}

std::string HeadlessTest::row(int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column) text += ch(column, row);
  return text;
}

void HeadlessTest::write_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

std::string HeadlessTest::read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::map<std::string, std::string> HeadlessTest::folder_contents() {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    // Directories, pipes and sockets are recorded by a placeholder rather than read, so their
    // presence still shows in a before-and-after comparison.
    files[name] = entry.is_regular_file() ? read_file(name) : "(not a file)";
  }
  return files;
}

}  // namespace tonark::testing
