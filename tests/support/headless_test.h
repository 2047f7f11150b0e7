// Base fixture of the headless tests: a fresh emulated screen and console,
// an empty key script, and a temporary current directory.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "tests/support/headless.h"

namespace tonark::testing {

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The temporary directory the test runs in.
  const std::string& dir() const { return dir_; }

  // Cells of the emulated screen, 1-based column and row.
  static char ch(int column, int row);
  static uint8_t attr(int column, int row);
  // The text of a row, 1-based; `from`..`to` columns inclusive.
  static std::string row(int row, int from = 1, int to = 80);

  static void write_file(const std::string& name, const std::string& bytes);
  static std::string read_file(const std::string& name);
  // Every file of the current directory with its bytes: a check that nothing
  // was written compares the whole folder before and after, whatever name a
  // write would have used.
  static std::map<std::string, std::string> folder_contents();

 private:
  std::string dir_;
  std::string previous_dir_;
};

}  // namespace tonark::testing
