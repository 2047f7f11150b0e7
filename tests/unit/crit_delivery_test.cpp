// The disk-error dialog entered from inside real file services: a retried
// call goes on as if nothing had happened, and ESC ends the program with the
// termination message readable and no temporary file left.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos_services.h"
#include "platform/host/files/files.h"
#include "tests/support/headless.h"
#include "platform/host/process.h"
#include "platform/host/screen_memory.h"
#include "setup/crit.h"
#include "setup/globals.h"
#include "tests/support/headless_test.h"

namespace {

namespace dos = platform::dos;
using host::files::Call;
using tonark::testing::HeadlessTest;

std::vector<uint8_t> screen() {
  const uint8_t* cells = platform::video::screen_cells();
  return {cells, cells + platform::video::kScreenBytes};
}

class CritDelivery : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    setup::SPECIALCRITERROR = 0;
    dos::SETVECT(dos::kCriticalErrorVector, setup::CRITICAL_ERROR);
    platform::console::TEXTATTR(0x1F);
    platform::console::CLRSCR();
    platform::console::CPUTS("the screen of the interrupted program");
    write_file("DRIVER.COM", "0123456789");
  }
  void TearDown() override {
    host::files::clear_injected_failures();
    dos::SETVECT(dos::kCriticalErrorVector, nullptr);
    setup::SPECIALCRITERROR = 0;
    HeadlessTest::TearDown();
  }

  // Counts the dialogs shown and checks each one stands over the same screen.
  void watch_dialogs() {
    host::headless::on_key([this](int) {
      ++dialogs_;
      EXPECT_EQ(row(11, 29, 53), "A disk error has occured!");
      if (dialogs_ == 1) first_dialog_ = screen();
      EXPECT_EQ(screen(), first_dialog_);
    });
  }

  int dialogs_ = 0;
  std::vector<uint8_t> first_dialog_;
};

TEST_F(CritDelivery, RetriedReadGoesOnWithTheRightBytes) {
  const std::vector<uint8_t> before = screen();
  dos::Stream* stream = dos::FOPEN("DRIVER.COM", "rb");
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(dos::FSEEK(stream, 3, 0), 0);
  watch_dialogs();
  host::headless::push_keys({'R', host::headless::kEnter, 'r'});
  host::files::inject_failure(Call::kRead, EIO, 2);

  char bytes[4] = {};
  EXPECT_EQ(dos::FREAD(bytes, 3, 1, stream), 1);
  EXPECT_EQ(std::string(bytes), "345");
  EXPECT_EQ(dos::FCLOSE(stream), 0);
  EXPECT_EQ(dialogs_, 3);  // two failures; Enter in between only redraws
  EXPECT_EQ(host::headless::keys_left(), 0);
  EXPECT_EQ(screen(), before);
}

TEST_F(CritDelivery, SpecialModeFailsTheCallWithoutAsking) {
  setup::SPECIALCRITERROR = 1;
  host::files::inject_failure(Call::kOpen, EIO, 1);
  EXPECT_EQ(dos::FOPEN("DRIVER.COM", "rb"), nullptr);
  dos::Stream* stream = dos::FOPEN("DRIVER.COM", "rb");  // the fault has passed
  EXPECT_NE(stream, nullptr);
  if (stream != nullptr) dos::FCLOSE(stream);
}

// Ends the process: runs in a child of the test.
void write_until_terminated() {
  char path[80] = "";
  const int16_t handle = dos::CREATTEMP(path);
  if (handle < 0) std::exit(10);
  host::headless::push_keys({host::headless::kUp, host::headless::kEsc});
  host::files::inject_failure(Call::kWrite, EIO, 1);
  int16_t error = 0;
  dos::WRITE_HANDLE(handle, "half a driver", 13, &error);
  std::exit(11);  // not reached: ESC ends the program inside the write
}

TEST_F(CritDelivery, EscEndsTheProgramWithTheMessageAndNoTemporaryFile) {
  EXPECT_EXIT(write_until_terminated(), ::testing::ExitedWithCode(host::process::kTerminatedStatus),
              "Installation terminated!");
  for (const auto& entry : std::filesystem::directory_iterator(dir())) {
    EXPECT_NE(entry.path().extension(), ".TMP") << entry.path();
  }
  EXPECT_TRUE(std::filesystem::exists(dir() + "/DRIVER.COM"));
}

}  // namespace
