// The whole run on the headless machine: the main window, the user's screen
// put back, the chosen driver installed, nothing installed when nothing was
// chosen, and the fatal exit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/host/files/files.h"
#include "platform/host/process.h"
#include "platform/host/program/heap.h"
#include "tests/support/headless.h"
#include "platform/host/screen_memory.h"
#include "setup/globals.h"
#include "setup/main.h"
#include "tests/support/headless_test.h"
#include "tools/driver_image.h"

namespace {

using namespace platform::console;
using tonark::testing::HeadlessTest;

std::string driver_bytes(const std::string& description) {
  return tools::driver_image(description, {});
}

void set_mtime(const std::string& name, time_t when) {
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
}

time_t mtime(const std::string& name) {
  struct stat st {};
  EXPECT_EQ(::stat(name.c_str(), &st), 0) << name;
  return st.st_mtim.tv_sec;
}

class MainSequence : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The user's screen before the program: some text and a cursor somewhere.
    TEXTATTR(0x1E);
    GOTOXY(1, 1);
    CPUTS("C:\\GAMES> setup");
    TEXTATTR(0x07);
    GOTOXY(3, 5);
    user_screen_ = screen();
  }
  static std::vector<uint8_t> screen() {
    const uint8_t* cells = platform::video::screen_cells();
    return {cells, cells + platform::video::kScreenBytes};
  }
  static void run_without_detection() {
    char name[] = "tonark-setup";
    char word[] = "nodetect";
    char* argv[] = {name, word, nullptr};
    setup::MAIN(2, argv);
  }
  std::vector<uint8_t> user_screen_;
};

TEST_F(MainSequence, EmptyDirectoryGivesTheScreenBackAndChangesNothing) {
  _SETCURSORTYPE(0);  // hidden before the start: visible afterwards
  run_without_detection();
  EXPECT_EQ(screen(), user_screen_);
  EXPECT_EQ(WHEREX(), 3);
  EXPECT_EQ(WHEREY(), 5);
  EXPECT_EQ(host::headless::cursor_shape(), 2);
  EXPECT_TRUE(std::filesystem::is_empty(dir()));
  EXPECT_EQ(setup::SOUNDAVAIL, 0);
  EXPECT_EQ(setup::SOUNDBLASTER, 0);
}

TEST_F(MainSequence, DrawsTheMainWindowBeforeTheMenuAndRestoresAfterEsc) {
  write_file("ONE.COM", driver_bytes("The only driver"));
  const auto folder_before = folder_contents();
  std::vector<std::string> rows;
  std::vector<uint8_t> corner_attrs;
  host::headless::on_key([&](int taken) {
    if (taken != 0) return;
    for (int r = 1; r <= 25; ++r) rows.push_back(row(r));
    corner_attrs = {attr(1, 1), attr(80, 25), attr(40, 2), attr(40, 24)};
  });
  host::headless::push_keys({host::headless::kEsc});
  run_without_detection();

  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(static_cast<uint8_t>(rows[0][0]), 218);
  EXPECT_EQ(static_cast<uint8_t>(rows[0][79]), 191);
  EXPECT_EQ(static_cast<uint8_t>(rows[24][0]), 192);
  EXPECT_EQ(static_cast<uint8_t>(rows[24][79]), 217);
  EXPECT_NE(rows[0].find(" TONARK Setup "), std::string::npos);
  EXPECT_EQ(rows[1].substr(21, 38), "TONARK Sound Driver Setup Program V2.1");
  EXPECT_EQ(rows[23].substr(27, 26), "Press ESC to cancel setup.");
  for (uint8_t a : corner_attrs) EXPECT_EQ(a, 0x1F);

  EXPECT_EQ(screen(), user_screen_);
  EXPECT_EQ(setup::MYABORT, 1);
  EXPECT_EQ(folder_contents(), folder_before);
}

TEST_F(MainSequence, InstallsTheChosenDriverWithItsDateAndTime) {
  // The menu is sorted by description, not by file name: the second entry,
  // "Beta", is C.COM. Each file has its own bytes and its own even second.
  const std::vector<std::pair<std::string, std::string>> drivers = {
      {"A.COM", "Gamma"}, {"B.COM", "Alpha"}, {"C.COM", "Beta"}};
  time_t stamp = 1500000000;
  for (const auto& [name, description] : drivers) {
    write_file(name, driver_bytes(description) + name);
    set_mtime(name, stamp += 7200);
  }
  const std::string chosen = read_file("C.COM");
  const time_t chosen_stamp = mtime("C.COM");
  host::headless::push_keys({host::headless::kDown, host::headless::kEnter});
  run_without_detection();

  EXPECT_EQ(setup::MYABORT, 0);
  EXPECT_TRUE(read_file("AUDIOSEL.COM") == chosen) << "AUDIOSEL.COM is not C.COM byte for byte";
  EXPECT_EQ(mtime("AUDIOSEL.COM"), chosen_stamp);
  for (const auto& [name, description] : drivers) {
    EXPECT_EQ(read_file(name), driver_bytes(description) + name) << name;
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A.COM", "AUDIOSEL.COM", "B.COM", "C.COM"}));
  EXPECT_EQ(screen(), user_screen_);
}

TEST_F(MainSequence, WithoutRoomToSaveTheScreenItIsClearedInsteadOfRestored) {
  host::heap::set_limit(host::heap::in_use() + 3999);  // no 4000-byte save buffer
  run_without_detection();
  host::heap::clear_limit();
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(attr(1, r), 0x07) << r;
    EXPECT_EQ(attr(80, r), 0x07) << r;
  }
  EXPECT_EQ(WHEREX(), 3);
  EXPECT_EQ(WHEREY(), 5);
  EXPECT_EQ(host::headless::cursor_shape(), 2);
}

using MainSequenceDeathTest = MainSequence;

TEST_F(MainSequenceDeathTest, NoRoomForTheCatalogueEndsThroughErrorout) {
  write_file("ONE.COM", driver_bytes("First"));
  write_file("TWO.COM", driver_bytes("Second"));
  const auto folder_before = folder_contents();
  // Room for the save buffer and: nothing more; the first entry only.
  for (size_t room : {size_t{4000}, size_t{4000 + 41}}) {
    EXPECT_EXIT(
        {
          host::heap::set_limit(host::heap::in_use() + room);
          run_without_detection();
        },
        ::testing::ExitedWithCode(1), "Not Enough Memory for SoundList!")
        << room;
  }
  EXPECT_EQ(folder_contents(), folder_before);
}

// A folder whose listing fails is not an empty one: the run says which
// folder and why on standard error and ends with status 1, while a folder
// without drivers ends silently with status 0.
TEST_F(MainSequenceDeathTest, AFolderThatCannotBeListedIsReportedNotTakenForEmpty) {
  using host::files::Call;
  struct Case {
    const char* name;
    void (*prepare)();
    int status;
    std::string said;
  };
  const std::string named = "^Cannot list the drivers of " + dir() + ": ";
  // The catalogue's search makes a stat of the folder, then opens and reads it.
  const Case cases[] = {
      {"empty folder", [] {}, 0, "^$"},
      {"listing refused",
       [] { host::files::inject_failure(Call::kDirectory, EACCES, 1, 1); },
       1, named + "access denied\n$"},
      {"reading the folder fails",
       [] { host::files::inject_failure(Call::kDirectory, EOVERFLOW, 1, 2); },
       1, named + "general failure\n$"},
      {"a disk error while reading, retried",
       [] {
         host::files::inject_failure(Call::kDirectory, EIO, 1, 2);
         host::headless::push_keys({'r'});
       },
       0, "^$"},
  };
  write_file("README.TXT", "not a driver");
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          c.prepare();
          run_without_detection();
          host::process::finish();
        },
        ::testing::ExitedWithCode(c.status), c.said)
        << c.name;
  }
}

TEST_F(MainSequenceDeathTest, ErroroutLeavesItsMessageAndExitsWithOne) {
  EXPECT_EXIT(setup::ERROROUT("Not Enough Memory for SoundList!\n"), ::testing::ExitedWithCode(1),
              "Not Enough Memory for SoundList!");
}

}  // namespace
