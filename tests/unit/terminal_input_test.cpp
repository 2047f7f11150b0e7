// The key reader over a byte source: keys split out of what arrives at
// once, swallowed keys never delivered, a resize reported, and an input that
// ends or fails reported as gone instead of waited on forever.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/host/terminal/input.h"
#include "platform/host/terminal/keys.h"

namespace {

namespace input = host::terminal::input;
namespace keys = host::terminal::keys;

class TerminalInput : public ::testing::Test {
 protected:
  static constexpr unsigned kWatchdogSeconds = 60;

  void SetUp() override {
    // The reader blocks by design: should it ever wait where it must not,
    // the test ends with SIGALRM instead of hanging the whole suite.
    ::alarm(kWatchdogSeconds);
    ASSERT_EQ(::pipe(tty_), 0);
    ASSERT_EQ(::pipe(wake_), 0);
    input::start(tty_[0], wake_[0], true);
  }
  void TearDown() override {
    ::alarm(0);
    for (int* pair : {tty_, wake_}) {
      for (int i = 0; i < 2; ++i) {
        if (pair[i] >= 0) ::close(pair[i]);
      }
    }
  }

  // What the terminal sends, all in one write.
  void type(const std::string& bytes) {
    ASSERT_EQ(::write(tty_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void hang_up() {
    ::close(tty_[1]);
    tty_[1] = -1;
  }
  void resize() { ASSERT_EQ(::write(wake_[1], "w", 1), 1); }

  // Keys until the input is gone.
  static std::vector<int> all_keys() {
    std::vector<int> got;
    for (int key = input::next(); key != input::kGone; key = input::next()) got.push_back(key);
    return got;
  }

  int tty_[2] = {-1, -1};
  int wake_[2] = {-1, -1};
};

TEST_F(TerminalInput, KeysArrivingTogetherComeOneByOne) {
  type("a\x1b[A\x1b[6~\r\x7f\xc3\xa4");
  hang_up();
  EXPECT_EQ(all_keys(), (std::vector<int>{'a', keys::kUp, keys::kPageDown, 13, 8, 0x84}));
}

TEST_F(TerminalInput, SwallowedKeysNeverArrive) {
  // Alt-x, F13, a lone trail byte, Shift-Tab, Alt-Enter, and Alt-Up and
  // Alt-PgDn as rxvt sends them (ESC, then the key's own sequence): none is
  // a key, and none leaves an ESC behind.
  type("\x1bx\x1b[25~q\x80\x1b[Z\x1b\rz\x1b\x1b[A\x1b\x1b[6~!");
  hang_up();
  EXPECT_EQ(all_keys(), (std::vector<int>{'q', 'z', '!'}));
}

// Ctrl-Space is one key: the Enter after it is still an Enter.
TEST_F(TerminalInput, ByteZeroIsOneExtendedKey) {
  type(std::string("\0\r", 2));
  hang_up();
  EXPECT_EQ(all_keys(), (std::vector<int>{keys::kExtended + 3, keys::kEnter}));
}

TEST_F(TerminalInput, EscapeAloneIsDeliveredAfterTheDelay) {
  type("\x1b");
  EXPECT_EQ(input::next(), keys::kEsc);
  type("\x1b\x1b");  // ESC pressed twice
  EXPECT_EQ(input::next(), keys::kEsc);
  EXPECT_EQ(input::next(), keys::kEsc);
}

TEST_F(TerminalInput, ResizeIsReportedBeforeWaitingOn) {
  resize();
  EXPECT_EQ(input::next(), input::kResized);
  type("k");
  EXPECT_EQ(input::next(), 'k');
}

TEST_F(TerminalInput, EndedOrFailingInputIsGoneNotWaitedOn) {
  hang_up();
  EXPECT_EQ(input::next(), input::kGone);
  EXPECT_EQ(input::next(), input::kGone);  // and stays gone

  ::close(tty_[0]);  // a descriptor that fails every poll and read
  tty_[0] = -1;
  input::start(99999, -1, true);
  EXPECT_EQ(input::next(), input::kGone);
}

TEST_F(TerminalInput, WaitingPeeksWithoutTakingOrBlocking) {
  EXPECT_FALSE(input::waiting());
  type("\x1bx");  // Alt-x alone: no key is waiting
  EXPECT_FALSE(input::waiting());
  type("m");
  EXPECT_TRUE(input::waiting());
  EXPECT_TRUE(input::waiting());
  EXPECT_EQ(input::next(), 'm');
  EXPECT_FALSE(input::waiting());
}

}  // namespace
