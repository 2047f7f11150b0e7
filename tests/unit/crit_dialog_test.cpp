// The disk-error dialog on the headless machine: what it draws, what it
// leaves behind after each answer, and which keys give which answer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/host/program/heap.h"
#include "tests/support/headless.h"
#include "platform/host/screen_memory.h"
#include "setup/crit.h"
#include "setup/globals.h"
#include "tests/support/headless_test.h"

namespace {

using namespace platform::console;
using host::headless::kEnter;
using host::headless::kEsc;
using tonark::testing::HeadlessTest;

// Copy of the whole screen memory, with character and attribute bytes interleaved, so the cell at
// column c, row r is at index ((r - 1) * 80 + c - 1) * 2 and its attribute one byte after.
std::vector<uint8_t> screen() {
  const uint8_t* cells = platform::video::screen_cells();
  return {cells, cells + platform::video::kScreenBytes};
}

// Snapshot of window, text attribute and cursor position.
text_info console_state() {
  text_info ti;
  GETTEXTINFO(&ti);
  return ti;
}

// Only these seven fields are compared.
void expect_same_state(const text_info& got, const text_info& want) {
  EXPECT_EQ(got.winleft, want.winleft);
  EXPECT_EQ(got.wintop, want.wintop);
  EXPECT_EQ(got.winright, want.winright);
  EXPECT_EQ(got.winbottom, want.winbottom);
  EXPECT_EQ(got.attribute, want.attribute);
  EXPECT_EQ(got.curx, want.curx);
  EXPECT_EQ(got.cury, want.cury);
}

// A row of the dialog's interior (columns 16 to 65) holding `text` from
// column `from`.
std::string interior_row(const std::string& text, int from) {
  // For example, text from column 29 starts at offset 13 of the 50 interior columns.
  std::string row(50, ' ');
  row.replace(from - 16, text.size(), text);
  return row;
}

class CritDialog : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    setup::SPECIALCRITERROR = 0;
    // Something under the dialog in every cell, in varied colours, and a
    // console state unlike the one the dialog leaves.
    for (int r = 1; r <= 25; ++r) {
      GOTOXY(1, r);
      TEXTATTR(0x10 + r % 7);
      for (int c = 1; c <= 79; ++c) PUTCH('A' + (r * 3 + c) % 26);
    }
    // A narrow window, an unusual attribute, a cursor position relative to that window and cursor
    // shape 0, so the test can tell whether the dialog puts each of them back.
    WINDOW(20, 5, 60, 20);
    TEXTATTR(0x1E);
    GOTOXY(7, 3);
    _SETCURSORTYPE(0);
    before_ = screen();
    state_ = console_state();
  }
  void TearDown() override {
    // Removes the heap limit that FullHeapStillShowsTheDialog sets, and leaves special mode off
    // for the next test.
    host::heap::clear_limit();
    setup::SPECIALCRITERROR = 0;
    HeadlessTest::TearDown();
  }

  // Runs the dialog on `keys`; the screen as each key is taken goes to shown_.
  uint8_t answer(std::initializer_list<int> keys) {
    host::headless::push_keys(keys);
    // The callback fires as each key is taken, while the dialog is still showing; it is removed
    // afterwards so that later keys add no snapshots.
    host::headless::on_key([this](int) { shown_.push_back(screen()); });
    const uint8_t code = setup::ERROR_MESSAGE();
    host::headless::on_key(nullptr);
    return code;
  }

  std::vector<uint8_t> before_;
  text_info state_{};
  std::vector<std::vector<uint8_t>> shown_;
};

TEST_F(CritDialog, DrawsTheRedDialogWithItsThreeLines) {
  std::vector<std::string> rows;
  std::vector<uint8_t> attrs;
  host::headless::on_key([&](int) {
    // One key, 'R', so the callback runs once: seven rows of 52 columns, the frame at columns 15
    // and 66 around the 50 interior columns.
    for (int r = 10; r <= 16; ++r) rows.push_back(row(r, 15, 66));
    for (int r = 10; r <= 16; ++r) {
      for (int c = 15; c <= 66; ++c) attrs.push_back(attr(c, r));
    }
    // The cells just left of the frame and just right of its bottom corner keep the values they
    // had before the dialog.
    EXPECT_EQ(ch(14, 10), before_[(9 * 80 + 13) * 2]);  // left of the frame untouched
    EXPECT_EQ(attr(67, 16), before_[(15 * 80 + 66) * 2 + 1]);
  });
  host::headless::push_keys({'R'});
  setup::ERROR_MESSAGE();

  ASSERT_EQ(rows.size(), 7u);
  const std::string line(50, '\xC4');
  // Rows 0 and 6 are the top and bottom edges, each made of corners and 50 line characters; rows 1
  // to 5 have side bars around the interior.
  EXPECT_EQ(rows[0], "\xDA" + line + "\xBF");
  EXPECT_EQ(rows[6], "\xC0" + line + "\xD9");
  const std::string blank(50, ' ');
  EXPECT_EQ(rows[1], "\xB3" + interior_row("A disk error has occured!", 29) + "\xB3");
  EXPECT_EQ(rows[2], "\xB3" + blank + "\xB3");
  EXPECT_EQ(rows[3], "\xB3" + blank + "\xB3");
  EXPECT_EQ(rows[4], "\xB3" + interior_row("Press 'R' to retry.", 32) + "\xB3");
  EXPECT_EQ(rows[5], "\xB3" + interior_row("Press ESC to terminate Install Program.", 22) + "\xB3");
  // Every cell of the box, frame included, has the same attribute.
  for (uint8_t a : attrs) ASSERT_EQ(a, 0x4F);
}

TEST_F(CritDialog, RetryLeavesScreenAndConsoleAsTheyWere) {
  EXPECT_EQ(answer({'R'}), setup::kRetry);
  EXPECT_EQ(screen(), before_);
  expect_same_state(console_state(), state_);
  EXPECT_EQ(host::headless::cursor_shape(), 0);  // the shape is changed only on ESC
}

TEST_F(CritDialog, KeysAndTheirAnswers) {
  using host::headless::kInsert;
  using host::headless::kUp;
  struct Case {
    const char* what;
    std::initializer_list<int> keys;
    uint8_t code;
    size_t drawn;  // keys taken while the dialog was showing
  };
  const Case cases[] = {
      {"upper-case R", {'R'}, setup::kRetry, 1},
      {"lower-case r", {'r'}, setup::kRetry, 1},
      {"Enter, then R", {kEnter, 'R'}, setup::kRetry, 2},
      {"other letters, then r", {'x', 'Y', ' ', 'r'}, setup::kRetry, 4},
      {"Up (0 and 72), then R", {kUp, 'R'}, setup::kRetry, 2},
      {"Insert: 0, then 82 which is R", {kInsert}, setup::kRetry, 1},
      {"ESC", {kEsc}, setup::kTerminate, 1},
      {"Enter, then ESC", {kEnter, kEsc}, setup::kTerminate, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ESC cases change to the root directory, so each case returns to the test directory
    // before starting.
    ASSERT_EQ(::chdir(dir().c_str()), 0);
    host::headless::reset();
    // Fills the screen with digits, leaving out the last cell, so `under` differs from the dialog.
    for (int i = 0; i < 80 * 25 - 1; ++i) PUTCH('0' + i % 10);
    const std::vector<uint8_t> under = screen();
    shown_.clear();
    EXPECT_EQ(answer(c.keys), c.code);
    EXPECT_EQ(host::headless::keys_left(), 0);
    ASSERT_EQ(shown_.size(), c.drawn);
    // The dialog stands on the same screen every time it comes back.
    for (const auto& s : shown_) EXPECT_EQ(s, shown_.front());
    EXPECT_NE(shown_.front(), under);
    // Only a retry puts the screen back; ESC clears it.
    if (c.code == setup::kRetry) {
      EXPECT_EQ(screen(), under);
    }
  }
}

TEST_F(CritDialog, EscClearsTheScreenWithTheMessageAndGoesToTheRoot) {
  EXPECT_EQ(answer({kEsc}), setup::kTerminate);

  // Row 1 holds the message padded to 80 columns, every other row is blank, and every cell has
  // attribute 0x0F.
  EXPECT_EQ(row(1), "Installation terminated!" + std::string(56, ' '));
  for (int r = 2; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(attr(c, r), 0x0F) << c << "," << r;
  }
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), "/");
  // ESC changes the cursor shape from the 0 set in SetUp to 2.
  EXPECT_EQ(host::headless::cursor_shape(), 2);
  // Window, attribute and cursor go back to those of the interrupted code.
  expect_same_state(console_state(), state_);
}

TEST_F(CritDialog, SpecialModeAnswersIgnoreWithoutShowingAnything) {
  setup::SPECIALCRITERROR = 1;
  host::headless::push_keys({'R'});
  const size_t heap_before = host::heap::in_use();
  EXPECT_EQ(setup::ERROR_MESSAGE(), setup::kIgnore);
  // The 'R' is still queued, showing that the dialog was neither drawn nor waited on; the heap is
  // unchanged as well.
  EXPECT_EQ(host::headless::keys_left(), 1);  // no key was waited for
  EXPECT_EQ(screen(), before_);
  expect_same_state(console_state(), state_);
  EXPECT_EQ(host::heap::in_use(), heap_before);
}

TEST_F(CritDialog, CriticalErrorEntryGivesTheDialogsAnswer) {
  // 'x' is ignored and 'r' gives retry, which CRITICAL_ERROR returns unchanged.
  host::headless::push_keys({'x', 'r'});
  EXPECT_EQ(setup::CRITICAL_ERROR(), setup::kRetry);
  EXPECT_EQ(host::headless::keys_left(), 0);
  EXPECT_EQ(screen(), before_);
}

TEST_F(CritDialog, SaveAreaIsGivenBack) {
  const size_t heap_before = host::heap::in_use();
  // Enter makes the dialog redraw before R, and heap use after the retry is the same as before.
  EXPECT_EQ(answer({kEnter, 'R'}), setup::kRetry);
  EXPECT_EQ(host::heap::in_use(), heap_before);
}

TEST_F(CritDialog, FullHeapStillShowsTheDialogAndPutsTheScreenBack) {
  // With the limit at current use, any further allocation fails, yet the dialog is still drawn and
  // the screen is still put back afterwards.
  host::heap::set_limit(host::heap::in_use());
  EXPECT_EQ(answer({kEnter, 'R'}), setup::kRetry);
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0], shown_[1]);
  const uint8_t* cells = shown_[0].data();
  EXPECT_EQ(cells[(10 * 80 + 28) * 2], 'A');  // "A disk error..." at column 29, row 11
  EXPECT_EQ(cells[(10 * 80 + 28) * 2 + 1], 0x4F);
  EXPECT_EQ(screen(), before_);
  expect_same_state(console_state(), state_);
}

}  // namespace
