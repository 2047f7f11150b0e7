// The "Configure Sound Driver" dialog: its pages as the user sees them, the
// pages it skips, and the hardware words it writes back into the driver.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos_services.h"
#include "platform/host/files/files.h"
#include "setup/config.h"
#include "setup/crit.h"
#include "setup/globals.h"
#include "tests/support/headless_test.h"

namespace {

namespace con = platform::console;
namespace hl = host::headless;
namespace fs = std::filesystem;
using tonark::testing::HeadlessTest;

constexpr uint8_t kDialog = 0x30;    // black on cyan
constexpr uint8_t kField = 0x1F;     // white on blue
constexpr uint8_t kDetected = 0x4F;  // white on red
constexpr int kLeft = 15;            // the text window inside the frame
constexpr int kTop = 6;
constexpr int kRight = 68;
constexpr int kRows = 15;
constexpr int kWordsAt = 262;

// A driver file: signature, description, the three words, some code after.
std::string driver_bytes(uint16_t base, uint16_t irq, uint16_t other, size_t size = 300) {
  std::string bytes(size, '\0');
  bytes.replace(0, 3, "\xE9\x00\x01", 3);
  bytes.replace(3, 6, "TONARK");
  bytes.replace(12, 14, "Test SB driver");
  const uint16_t words[3] = {base, irq, other};
  for (int i = 0; i < 3 && kWordsAt + 2 * i + 1 < static_cast<int>(size); ++i) {
    bytes[kWordsAt + 2 * i] = static_cast<char>(words[i] & 0xFF);
    bytes[kWordsAt + 2 * i + 1] = static_cast<char>(words[i] >> 8);
  }
  for (size_t i = kWordsAt + 6; i < size; ++i) bytes[i] = static_cast<char>(i * 7);
  return bytes;
}

std::string words_of(const std::string& file) { return file.substr(kWordsAt, 6); }
std::string le(uint16_t a, uint16_t b, uint16_t c) {
  const uint16_t w[3] = {a, b, c};
  std::string s;
  for (uint16_t v : w) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
  }
  return s;
}

// What one page of the text window showed when a key was about to be taken.
struct Page {
  std::array<std::string, kRows> text;
  std::array<std::array<uint8_t, kRight - kLeft + 1>, kRows> attrs;
  int wherex, wherey, shape;
};

struct Painted {
  int row;  // in the text window
  int from;
  int length;
  uint8_t attr;
};

class ConfigDialogTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    set_driver("SB.COM", 0x240, 5, 0x10);
    setup::SOUNDBLASTER = 1;
    setup::SOUNDBLASTERBASEADDRESS = 0x220;
    setup::SOUNDBLASTERIRQ = 0xA;
    // The screen behind the dialog, as the main window leaves it.
    con::TEXTATTR(0x1F);
    con::CLRSCR();
    hl::on_key([this](int) { pages_.push_back(capture()); });
  }

  void TearDown() override {
    host::files::clear_injected_failures();
    HeadlessTest::TearDown();
  }

  void set_driver(const char* name, uint16_t base, uint16_t irq, uint16_t other) {
    std::strcpy(setup::SOUNDFILES[0], name);
    setup::BASEADDR[0] = static_cast<int16_t>(base);
    setup::IRQ[0] = static_cast<int16_t>(irq);
    setup::OTHER[0] = static_cast<int16_t>(other);
    write_file(name, driver_bytes(base, irq, other));
  }

  static Page capture() {
    Page page;
    for (int r = 0; r < kRows; ++r) {
      page.text[r] = row(kTop + r, kLeft, kRight);
      for (int c = kLeft; c <= kRight; ++c) page.attrs[r][c - kLeft] = attr(c, kTop + r);
    }
    page.wherex = con::WHEREX();
    page.wherey = con::WHEREY();
    page.shape = hl::cursor_shape();
    return page;
  }

  // Compares a captured page with its lines (padded with blanks) and the
  // spans painted in other colours than black on cyan.
  static void expect_page(const Page& page, const std::vector<std::string>& lines,
                          const std::vector<Painted>& painted) {
    for (int r = 0; r < kRows; ++r) {
      std::string want = r < static_cast<int>(lines.size()) ? lines[r] : "";
      want.resize(kRight - kLeft + 1, ' ');
      EXPECT_EQ(page.text[r], want) << "text window row " << r + 1;
      for (int c = 0; c <= kRight - kLeft; ++c) {
        uint8_t expected = kDialog;
        for (const Painted& p : painted) {
          if (p.row == r + 1 && c + 1 >= p.from && c + 1 < p.from + p.length) expected = p.attr;
        }
        EXPECT_EQ(page.attrs[r][c], expected) << "text window row " << r + 1 << " column " << c + 1;
      }
    }
  }

  void expect_dialog_gone() {
    for (int r = 4; r <= 22; ++r) {
      EXPECT_EQ(row(r, 13, 69), std::string(57, ' ')) << r;
      for (int c = 13; c <= 69; ++c) EXPECT_EQ(attr(c, r), 0x1F) << c << "," << r;
    }
    con::text_info ti;
    con::GETTEXTINFO(&ti);
    EXPECT_EQ(ti.winleft, 1);
    EXPECT_EQ(ti.wintop, 1);
    EXPECT_EQ(ti.winright, 80);
    EXPECT_EQ(ti.winbottom, 25);
  }

  std::vector<Page> pages_;
};

const std::vector<std::string> kBaseLines = {
    "Current Base Address:  240 (hex)",
    "",
    "Enter new Base Address:       (hex)",
    "",
    "",
    "The Base Address of a sound device is the location",
    "where data is sent and recieved.  If there is a",
    "conflict with another device, you may experience",
    "problems with one of the devices, consequently",
    "a new location will need to be found for",
    "either device.",
};
const char kBaseDetected1[] = "SoundBlaster or compatible device detected at ";
const char kBaseDetected2[] = "base address: 220";

const std::vector<std::string> kIrqLines = {
    "Current IRQ:    5 (hex)",
    "",
    "Enter new IRQ:       (hex)",
    "",
    "",
    "",
    "",
    "The IRQ or Interrupt ReQuest line is used to let",
    "the sound device know that data is ready.",
    "There are only about 7 of these lines available,",
    "so there is a lot of potential for conflict.  As",
    "with the Base Address, if two devices use the same",
    "IRQ line, one will have to be changed.",
};
const char kIrqDetected[] = "SoundBlaster or compatible detected at IRQ: A.";

const std::vector<std::string> kOtherLines = {
    "Current Extra value:   10 (hex)",
    "",
    "Enter new Extra value:       (hex)",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "This value is different depending on the sound",
    "device.  Check your users manual before changing",
    "the value of this entry.",
};

TEST_F(ConfigDialogTest, PagesWithADetectedCard) {
  hl::push_keys({hl::kEnter, hl::kEnter, hl::kEnter});

  setup::CONFIGDRIVER(0);

  ASSERT_EQ(pages_.size(), 3u);
  std::vector<std::string> base = kBaseLines;
  base.push_back(kBaseDetected1);
  base.push_back(kBaseDetected2);
  expect_page(pages_[0], base,
              {{3, 25, 4, kField},
               {12, 1, static_cast<int>(std::strlen(kBaseDetected1)), kDetected},
               {13, 1, static_cast<int>(std::strlen(kBaseDetected2)), kDetected}});
  std::vector<std::string> irq = kIrqLines;
  irq.push_back(kIrqDetected);
  expect_page(
      pages_[1], irq,
      {{3, 16, 4, kField}, {14, 1, static_cast<int>(std::strlen(kIrqDetected)), kDetected}});
  expect_page(pages_[2], kOtherLines, {{3, 24, 4, kField}});

  // The cursor waits, visible, at the start of each field.
  const int field_columns[] = {25, 16, 24};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pages_[i].wherex, field_columns[i]) << i;
    EXPECT_EQ(pages_[i].wherey, 3) << i;
    EXPECT_EQ(pages_[i].shape, 2) << i;
  }
  expect_dialog_gone();
  EXPECT_EQ(hl::cursor_shape(), 0);
}

TEST_F(ConfigDialogTest, FrameAndTitle) {
  std::string top, bottom;
  std::vector<uint8_t> attrs;
  hl::on_key([&](int) {
    top = row(4, 13, 69);
    bottom = row(22, 13, 69);
    attrs = {attr(13, 4), attr(29, 4), attr(69, 22)};
  });
  hl::push_keys({hl::kEsc, hl::kEsc, hl::kEsc});

  setup::CONFIGDRIVER(0);

  const std::string title = " Configure Sound Driver ";
  ASSERT_EQ(top.size(), 57u);
  EXPECT_EQ(static_cast<uint8_t>(top[0]), 201);
  EXPECT_EQ(static_cast<uint8_t>(top[1]), 205);
  EXPECT_EQ(top.substr(16, title.size()), title);  // from column 29 to 52
  EXPECT_EQ(static_cast<uint8_t>(top[40]), 205);
  EXPECT_EQ(static_cast<uint8_t>(top[56]), 187);
  EXPECT_EQ(static_cast<uint8_t>(bottom[0]), 200);
  EXPECT_EQ(static_cast<uint8_t>(bottom[56]), 188);
  EXPECT_EQ(attrs, (std::vector<uint8_t>{kDialog, kDialog, kDialog}));
}

TEST_F(ConfigDialogTest, NoDetectedLinesWithoutACard) {
  setup::SOUNDBLASTER = 0;
  hl::push_keys({hl::kEnter, hl::kEnter, hl::kEnter});

  setup::CONFIGDRIVER(0);

  ASSERT_EQ(pages_.size(), 3u);
  expect_page(pages_[0], kBaseLines, {{3, 25, 4, kField}});
  expect_page(pages_[1], kIrqLines, {{3, 16, 4, kField}});
}

// Which pages a driver gets, in order, and what lands in the file.
TEST_F(ConfigDialogTest, PagesSkippedForMissingSettings) {
  struct Case {
    uint16_t base, irq, other;
    std::vector<std::string> pages;  // the first line of each page shown
    std::string keys;                // one entry a page
    std::string words;               // bytes 262-267 afterwards
  };
  const Case cases[] = {
      {0x240,
       5,
       0x10,
       {"Current Base Address:  240 (hex)", "Current IRQ:    5 (hex)",
        "Current Extra value:   10 (hex)"},
       "\r\r\r",
       le(0x240, 5, 0x10)},
      {0xFFFF,
       7,
       0x10,
       {"Current IRQ:    7 (hex)", "Current Extra value:   10 (hex)"},
       "\r\r",
       le(0xFFFF, 7, 0x10)},
      {0x300,
       0xFFFF,
       0xFFFF,
       {"Current Base Address:  300 (hex)"},
       "330\r",
       le(0x330, 0xFFFF, 0xFFFF)},
      {0x240,
       0xFFFF,
       3,
       {"Current Base Address:  240 (hex)", "Current Extra value:    3 (hex)"},
       "\r4\r",
       le(0x240, 0xFFFF, 4)},
      {0xFFFF, 0xFFFF, 3, {"Current Extra value:    3 (hex)"}, "\x1b", le(0xFFFF, 0xFFFF, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages.front());
    pages_.clear();
    set_driver("SB.COM", c.base, c.irq, c.other);
    hl::push_text(c.keys);

    setup::CONFIGDRIVER(0);

    // A page is shown while its keys are taken; keep each first line once.
    std::vector<std::string> shown;
    for (const Page& p : pages_) {
      std::string first = p.text[0].substr(0, p.text[0].find_last_not_of(' ') + 1);
      if (shown.empty() || shown.back() != first) shown.push_back(first);
    }
    EXPECT_EQ(shown, c.pages);
    EXPECT_EQ(words_of(read_file("SB.COM")), c.words);
    EXPECT_EQ(hl::keys_left(), 0);
  }
}

// Typed values go into memory and into bytes 262-267 and nowhere else.
TEST_F(ConfigDialogTest, TypedValuesAreWrittenBack) {
  struct Case {
    const char* keys;
    uint16_t base, irq, other;
  };
  const Case cases[] = {
      {"220\r\r\r", 0x220, 5, 0x10},  // bytes 0x20, 0x02
      {"220\r5\r\r", 0x220, 5, 0x10},
      {"0\r7f\r1234\r", 0, 0x7F, 0x1234},  // no range test
      {"330\x1b"
       "FFFF\r8000\r",
       0x240, 5, 0x8000},
      {"2\b3\r\x1b\r", 0x3, 5, 0x10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    set_driver("SB.COM", 0x240, 5, 0x10);
    const std::string before = read_file("SB.COM");
    hl::push_text(c.keys);

    setup::CONFIGDRIVER(0);

    EXPECT_EQ(static_cast<uint16_t>(setup::BASEADDR[0]), c.base);
    EXPECT_EQ(static_cast<uint16_t>(setup::IRQ[0]), c.irq);
    EXPECT_EQ(static_cast<uint16_t>(setup::OTHER[0]), c.other);
    std::string expected = before;
    expected.replace(kWordsAt, 6, le(c.base, c.irq, c.other));
    EXPECT_EQ(read_file("SB.COM"), expected);
    EXPECT_EQ(hl::keys_left(), 0);
  }
}

TEST_F(ConfigDialogTest, BaseAddressBytesLowFirst) {
  hl::push_text("220\r\r\r");

  setup::CONFIGDRIVER(0);

  const std::string file = read_file("SB.COM");
  EXPECT_EQ(static_cast<uint8_t>(file[262]), 0x20);
  EXPECT_EQ(static_cast<uint8_t>(file[263]), 0x02);
}

// A later dialog shows what the earlier one stored.
TEST_F(ConfigDialogTest, LaterDialogShowsNewValues) {
  hl::push_text("220\r5\r\r");
  setup::CONFIGDRIVER(0);
  pages_.clear();
  hl::push_text("\r\r\r");

  setup::CONFIGDRIVER(0);

  ASSERT_EQ(pages_.size(), 3u);
  EXPECT_EQ(pages_[0].text[0].substr(0, 26), "Current Base Address:  220");
  EXPECT_EQ(pages_[1].text[0].substr(0, 17), "Current IRQ:    5");
}

TEST_F(ConfigDialogTest, EscapeEverywhereStillRewritesTheFile) {
  const std::string before = read_file("SB.COM");
  const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 10);
  fs::last_write_time("SB.COM", old_time);
  hl::push_keys({hl::kEsc});
  hl::push_text("12");
  hl::push_keys({hl::kEsc, hl::kEsc});

  setup::CONFIGDRIVER(0);

  EXPECT_EQ(read_file("SB.COM"), before);
  EXPECT_GT(fs::last_write_time("SB.COM"), old_time);
  EXPECT_EQ(setup::BASEADDR[0], 0x240);
  EXPECT_EQ(setup::IRQ[0], 5);
  EXPECT_EQ(setup::OTHER[0], 0x10);
  expect_dialog_gone();
}

// When the words cannot be written the user is told, and memory follows
// what the file holds. Root ignores file permissions: a case of permissions
// runs as an ordinary user when the tests run as root.
TEST_F(ConfigDialogTest, WriteFailureIsShownAndWordsFollowTheFile) {
  struct Case {
    const char* name;
    void (*break_it)();         // runs just before the last page's Enter
    uint16_t base, irq, other;  // the words afterwards
    bool root_ignores;
    bool (*left_alone)();  // what is at the name afterwards
  };
  auto absent = [] { return !fs::exists("SB.COM"); };
  auto directory = [] { return fs::is_directory("SB.COM"); };
  auto file_holds = [] { return words_of(read_file("SB.COM")) == le(0x388, 9, 0x20); };
  auto all_old = [] { return read_file("SB.COM") == driver_bytes(0x240, 5, 0x10); };
  auto all_new = [] { return read_file("SB.COM") == driver_bytes(0x220, 7, 0x30); };
  auto cut_short = [] { return read_file("SB.COM") == driver_bytes(0x388, 9, 0, kWordsAt + 4); };
  // The disk takes `bytes` more bytes from offset 262 on: the one write of
  // the six comes up short.
  static auto disk_full_after = [](int bytes) {
    struct rlimit limit = {static_cast<rlim_t>(kWordsAt + bytes), RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
  const Case cases[] = {
      {"file removed meanwhile", [] { ::unlink("SB.COM"); }, 0x240, 5, 0x10, false, absent},
      {"name now a directory",
       [] {
         ::unlink("SB.COM");
         ::mkdir("SB.COM", 0755);
       },
       0x240, 5, 0x10, false, directory},
      {"disk full, file changed meanwhile",
       [] {
         write_file("SB.COM", driver_bytes(0x388, 9, 0x20));
         host::files::inject_failure(host::files::Call::kWrite, ENOSPC, 1);
       },
       0x388, 9, 0x20, false, file_holds},
      // A write that fails or comes up short puts the old bytes back.
      {"disk full after the base address", [] { disk_full_after(2); }, 0x240, 5, 0x10, false,
       all_old},
      {"disk full after the IRQ", [] { disk_full_after(4); }, 0x240, 5, 0x10, false, all_old},
      {"write fails", [] { host::files::inject_failure(host::files::Call::kWrite, EBADF, 1); },
       0x240, 5, 0x10, false, all_old},
      {"disk error at the write, no handler",
       [] { host::files::inject_failure(host::files::Call::kWrite, EIO, 1); }, 0x240, 5, 0x10,
       false, all_old},
      {"seek fails", [] { host::files::inject_failure(host::files::Call::kSeek, EBADF, 1); }, 0x240,
       5, 0x10, false, all_old},
      // Nothing goes into a file whose header cannot be read whole.
      // Memory takes all three words from the file or none: two words read
      // from it beside an old third would be a setting the file never held.
      {"header cut short meanwhile",
       [] { write_file("SB.COM", driver_bytes(0x388, 9, 0, kWordsAt + 4)); }, 0x240, 5, 0x10, false,
       cut_short},
      {"header unreadable", [] { host::files::inject_failure(host::files::Call::kRead, EBADF, 1); },
       0x240, 5, 0x10, false, all_old},
      // The bytes went out before the close failed: memory shows them.
      {"close fails", [] { host::files::inject_failure(host::files::Call::kClose, EBADF, 1); },
       0x220, 7, 0x30, false, all_new},
      {"read-only file, changed meanwhile",
       [] {
         write_file("SB.COM", driver_bytes(0x388, 9, 0x20));
         ::chmod("SB.COM", 0444);
       },
       0x388, 9, 0x20, true, file_holds},
  };
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit unlimited;
  ::getrlimit(RLIMIT_FSIZE, &unlimited);
  auto run_case = [&](const Case& c) {
    fs::remove_all("SB.COM");
    set_driver("SB.COM", 0x240, 5, 0x10);
    pages_.clear();
    int seen = 0;
    hl::on_key([&](int) {
      pages_.push_back(capture());
      if (seen++ == 8) c.break_it();
    });
    // Base 220, IRQ 7, extra 30; then a key for the message (an extended
    // one: both its codes are taken).
    hl::push_text("220\r7\r30");
    hl::push_keys({hl::kEnter, hl::kDown});

    setup::CONFIGDRIVER(0);
    ::setrlimit(RLIMIT_FSIZE, &unlimited);

    ASSERT_FALSE(pages_.empty());
    expect_page(pages_.back(), {"Could not write the values into SB.COM.", "", "Press any key."},
                {});
    EXPECT_EQ(hl::keys_left(), 0);
    EXPECT_EQ(static_cast<uint16_t>(setup::BASEADDR[0]), c.base);
    EXPECT_EQ(static_cast<uint16_t>(setup::IRQ[0]), c.irq);
    EXPECT_EQ(static_cast<uint16_t>(setup::OTHER[0]), c.other);
    EXPECT_TRUE(c.left_alone());
    expect_dialog_gone();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.root_ignores || ::geteuid() != 0) {
      run_case(c);
      continue;
    }
    // Root ignores permissions: the case runs as an ordinary user, in a
    // child that reports through its exit status.
    ASSERT_EQ(::chmod(".", 0777), 0);
    fs::remove_all("SB.COM");
    const pid_t pid = ::fork();
    if (pid == 0) {
      constexpr uid_t kNobody = 65534;
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
      run_case(c);
      ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "as an ordinary user: " << status;
  }
}

// The six bytes go into the file as one write: a failure of any later write
// call cannot leave the new base address beside the old IRQ.
TEST_F(ConfigDialogTest, TheWordsGoIntoTheFileInOneWrite) {
  host::files::inject_failure(host::files::Call::kWrite, ENOSPC, 2, 1);
  hl::push_text("220\r7\r30\rx");  // x: for a failure message, if one came

  setup::CONFIGDRIVER(0);

  EXPECT_EQ(read_file("SB.COM"), driver_bytes(0x220, 7, 0x30));
  EXPECT_EQ(hl::keys_left(), 1);  // no failure message
  expect_dialog_gone();
}

// A disk error in the write-back goes to the disk-error dialog first; a
// retry that succeeds writes the words and needs no message of ours.
TEST_F(ConfigDialogTest, DiskErrorGoesToTheDiskErrorDialog) {
  platform::dos::SETVECT(platform::dos::kCriticalErrorVector, setup::CRITICAL_ERROR);
  std::string disk_error_row;
  hl::on_key([&](int taken) {
    if (taken == 6) disk_error_row = row(11, 16, 65);
  });
  host::files::inject_failure(host::files::Call::kOpen, EIO, 1);
  hl::push_text("220\r\r\rR");

  setup::CONFIGDRIVER(0);
  platform::dos::SETVECT(platform::dos::kCriticalErrorVector, nullptr);

  EXPECT_NE(disk_error_row.find("A disk error has occured!"), std::string::npos);
  EXPECT_EQ(hl::keys_left(), 0);
  EXPECT_EQ(words_of(read_file("SB.COM")), le(0x220, 5, 0x10));
  EXPECT_EQ(setup::BASEADDR[0], 0x220);
  expect_dialog_gone();
}

}  // namespace
