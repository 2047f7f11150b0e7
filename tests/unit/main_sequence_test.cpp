// The whole run on the headless machine: the main window, the user's screen
// put back, nothing installed when nothing was chosen, and the fatal exit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/host/files/files.h"
#include "platform/host/files/heap.h"
#include "platform/host/process.h"
#include "platform/host/headless.h"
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
  EXPECT_FALSE(std::filesystem::exists("AUDIOSEL.COM"));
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
  EXPECT_FALSE(std::filesystem::exists("AUDIOSEL.COM"));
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
