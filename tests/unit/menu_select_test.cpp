// The "Sound Capabilities" menu driven by scripted keys: where the highlight
// and the list stand after every key, the frame tabs, the speed warning, the
// hardware prompt, the detection line and the way out.
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/console.h"
#include "tests/support/headless.h"
#include "platform/host/screen_memory.h"
#include "setup/globals.h"
#include "setup/menu.h"
#include "tests/support/headless_test.h"
#include "tools/driver_image.h"
#include "window/window.h"

namespace {

namespace hl = host::headless;
using tonark::testing::HeadlessTest;

constexpr uint8_t kHighlight = 0x0F;
constexpr uint8_t kNormal = 0x70;
constexpr uint8_t kTab = 0x4F;    // white on red
constexpr uint8_t kBlue = 0x1F;   // the main window
constexpr uint8_t kGreen = 0x2F;  // the warning
// The list area lies inside the second window's frame (16,4)-(63,12): columns 17..62 and rows
// 5..11, so a row is 62-17+1 = 46 cells wide and 11-5+1 = 7 entries show at once.
constexpr int kX1 = 17, kY1 = 5, kX2 = 62, kY2 = 11;

using Screen = std::array<uint8_t, platform::video::kScreenBytes>;

// One catalogue entry: a file name copied into SOUNDFILES, a description copied into the flat list
// buffer, and three words copied into BASEADDR, IRQ and OTHER.
struct Driver {
  std::string name;
  std::string description;
  tools::DriverWords words;
};

class Menu : public HeadlessTest {
 protected:
  // Zeroing SOUNDBLASTER and SOUND makes each test start with no detection line and SOUND at 0.
  // The hook stores the screen under the index of the key being taken, so shots_[k] holds the
  // screen as it was before key k.
  void SetUp() override {
    HeadlessTest::SetUp();
    setup::SOUNDBLASTER = 0;
    setup::SOUND = 0;
    hl::on_key([this](int taken) { shots_[taken] = now(); });
  }

  // Each entry gets a zero-filled slot of kDescriptionBytes and its description is copied without
  // a terminator, so a shorter description ends at the slot's first zero. The words are narrowed
  // to int16_t, so a 0xFFFF word is stored as -1.
  void catalogue(const std::vector<Driver>& drivers) {
    list_.assign(drivers.size() * setup::kDescriptionBytes, '\0');
    for (size_t i = 0; i < drivers.size(); ++i) {
      std::strcpy(setup::SOUNDFILES[i], drivers[i].name.c_str());
      std::memcpy(&list_[i * setup::kDescriptionBytes], drivers[i].description.data(),
                  drivers[i].description.size());
      setup::BASEADDR[i] = static_cast<int16_t>(drivers[i].words.base);
      setup::IRQ[i] = static_cast<int16_t>(drivers[i].words.irq);
      setup::OTHER[i] = static_cast<int16_t>(drivers[i].words.other);
    }
  }

  // Entries "Entry 0", "Entry 1", ... without hardware words.
  void numbered(int count) {
    std::vector<Driver> drivers;
    for (int i = 0; i < count; ++i) {
      drivers.push_back({"D" + std::to_string(i) + ".COM", "Entry " + std::to_string(i), {}});
    }
    catalogue(drivers);
  }

  // The screen as MAIN leaves it before the menu, then the menu itself.
  int16_t run(std::initializer_list<int> keys) {
    // Both windows are drawn first because SELECTSOUND draws only inside its area. It also draws
    // the tabs onto the second window's frame on rows 4 and 12, and the prompt and detection lines
    // onto the first window.
    window::NEWWINDOW(1, 1, 80, 25, 1, 15, "Setup", 0);
    window::NEWWINDOW(16, 4, 63, 12, 7, 0, "Sound Capabilities", 1);
    hl::push_keys(keys);
    // The entry count comes back from the buffer size. For example, 10 slots give 10 *
    // kDescriptionBytes / kDescriptionBytes = 10.
    const int16_t mx = static_cast<int16_t>(list_.size() / setup::kDescriptionBytes);
    // The result is the chosen index, or -1 when Esc ends the menu, as the tests below check.
    return setup::SELECTSOUND(kX1, kY1, kX2, kY2, list_.data(), mx, 0);
  }

  static Screen now() {
    Screen s;
    std::memcpy(s.data(), platform::video::screen_cells(), s.size());
    return s;
  }
  // What the screen showed when key `k` (0-based) was about to be read.
  const Screen& at_key(int k) { return shots_.at(k); }

  // Each cell is two bytes, character then attribute, in rows of 80. Coordinates are 1-based, so
  // (17,5) is attribute byte ((4*80)+16)*2+1 = 673.
  static uint8_t a(const Screen& s, int x, int y) { return s[((y - 1) * 80 + x - 1) * 2 + 1]; }
  static std::string text(const Screen& s, int y, int from, int to) {
    std::string t;
    for (int x = from; x <= to; ++x) t += static_cast<char>(s[((y - 1) * 80 + x - 1) * 2]);
    return t;
  }
  static bool attrs_are(const Screen& s, int y, int from, int to, uint8_t value) {
    for (int x = from; x <= to; ++x) {
      if (a(s, x, y) != value) return false;
    }
    return true;
  }
  // A list row holding `description` centred on column 40.
  static std::string list_row(const std::string& description) {
    // With "Entry 2" (7 bytes) the start column is 41 - 3 = 38, which is offset 38 - 17 = 21 in
    // the row, so the text fills columns 38..44. An empty description gives a blank row, as shown
    // past the list's end.
    std::string row(kX2 - kX1 + 1, ' ');
    if (!description.empty()) {
      row.replace(41 - static_cast<int>(description.size()) / 2 - kX1, description.size(),
                  description);
    }
    return row;
  }

  std::vector<char> list_;
  // Keyed by key index. A key taken twice at the same index would overwrite the earlier snapshot.
  std::map<int, Screen> shots_;
};

// This is what columns 19..24 of a frame row show when no tab covers them.
const std::string kDoubleLine(6, '\xCD');

struct PlacementCase {
  int count;
  // tops is indexed by selection only. The test therefore holds the scroll position to depend on
  // the selection alone, going down or up.
  std::vector<int> tops;  // the first entry shown, for each selection
};

class MenuPlacement : public Menu, public ::testing::WithParamInterface<PlacementCase> {};

// Down through the whole list and one step past it, then Up back past the
// top: after every key the list, the highlight and the tabs are checked.
TEST_P(MenuPlacement, HighlightAndListFollowEveryArrowKey) {
  const int mx = GetParam().count;
  numbered(mx);
  std::vector<int> keys;
  std::vector<int> selection{0};
  // Right and Down alternate, as do Left and Up, so each pair must move the same way. The mx keys
  // go one past the last entry, and the clamp keeps the expected selection at mx-1. For count 1,
  // the single Right leaves selection at 0.
  for (int i = 0; i < mx; ++i) {
    keys.push_back(i % 2 ? hl::kDown : hl::kRight);
    selection.push_back(std::min(selection.back() + 1, mx - 1));
  }
  // The same number of steps back ends at 0, and the last step is clamped there. selection thus
  // has 2*mx+1 entries, one per key including Enter.
  for (int i = 0; i < mx; ++i) {
    keys.push_back(i % 2 ? hl::kUp : hl::kLeft);
    selection.push_back(std::max(selection.back() - 1, 0));
  }
  keys.push_back(hl::kEnter);
  hl::push_keys({});
  for (int key : keys) hl::push_keys({key});
  // The keys are already queued, and the selection ends at 0, so Enter returns 0.
  EXPECT_EQ(run({}), 0);

  for (size_t k = 0; k < selection.size(); ++k) {
    SCOPED_TRACE("before key " + std::to_string(k));
    const Screen& s = at_key(static_cast<int>(k));
    const int sel = selection[k];
    const int top = GetParam().tops[sel];
    // Seven rows are checked each time, and rows past the list's end must be blank with the normal
    // attribute.
    for (int r = 0; r < 7; ++r) {
      const int entry = top + r;
      EXPECT_EQ(text(s, kY1 + r, kX1, kX2),
                list_row(entry < mx ? "Entry " + std::to_string(entry) : ""))
          << "row " << r;
      EXPECT_TRUE(attrs_are(s, kY1 + r, kX1, kX2, entry == sel ? kHighlight : kNormal))
          << "row " << r;
    }
    const bool above = top > 0;
    // For 10 entries with 5 selected, top is 2: rows show Entry 2..8, 2 > 0 brings the upper tab,
    // and 2+7 = 9 < 10 brings the lower one.
    const bool below = top + 7 < mx;
    EXPECT_EQ(text(s, 4, 19, 24), above ? " MORE " : kDoubleLine);
    EXPECT_TRUE(attrs_are(s, 4, 19, 24, above ? kTab : kNormal));
    EXPECT_EQ(text(s, 12, 19, 24), below ? " MORE " : kDoubleLine);
    EXPECT_TRUE(attrs_are(s, 12, 19, 24, below ? kTab : kNormal));
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, MenuPlacement,
                         ::testing::Values(PlacementCase{1, {0}},
                                           PlacementCase{7, {0, 0, 0, 0, 0, 0, 0}},
                                           PlacementCase{8, {0, 0, 0, 0, 1, 1, 1, 1}},
                                           PlacementCase{10, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}}),
                         [](const auto& info) {
                           // For example, a count of 8 names its case "8_drivers".
                           return std::to_string(info.param.count) + "_drivers";
                         });

TEST_F(Menu, EnterReturnsTheHighlightedEntryAndSetsSound) {
  numbered(9);
  std::map<int, int> sound_at;
  hl::on_key([&](int taken) { sound_at[taken] = setup::SOUND; });
  // SOUND follows the highlight as each key is read: 0..5 after the Downs, then 4 after Up, and 4
  // is also the returned index.
  EXPECT_EQ(run({hl::kDown, hl::kDown, hl::kDown, hl::kDown, hl::kDown, hl::kUp, hl::kEnter}), 4);
  EXPECT_EQ(sound_at, (std::map<int, int>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 4}}));
}

TEST_F(Menu, EscReturnsMinusOneAndLeavesTheListWithoutHighlight) {
  numbered(10);
  // 'x' changes nothing. After five Downs on 10 entries the selection is 5 with top 2, so the
  // first row reads Entry 2 and both tabs show even after Esc.
  EXPECT_EQ(run({hl::kDown, hl::kDown, hl::kDown, hl::kDown, hl::kDown, 'x', hl::kEsc}), -1);
  const Screen s = now();
  for (int y = kY1; y <= kY2; ++y) EXPECT_TRUE(attrs_are(s, y, kX1, kX2, kNormal)) << y;
  EXPECT_EQ(text(s, kY1, kX1, kX2), list_row("Entry 2"));  // the list stays as it was
  EXPECT_EQ(text(s, 4, 19, 24), " MORE ");
  EXPECT_EQ(text(s, 12, 19, 24), " MORE ");
}

TEST_F(Menu, SpeakerBackgroundDriverShowsTheWarningWhileHighlighted) {
  catalogue({{"SB.COM", "A card", {0x220, 5, 0xFFFF}},
             {"SPKRBGND.COM", "Internal Speaker: Background", {}},
             {"SPKRFGND.COM", "Internal Speaker: Foreground", {}}});
  // The highlight sits on index 1 before keys 1, 2 and 4 ('z' moves nothing), and on 0 or 2 before
  // keys 0 and 3. Only index 1 must bring the box.
  EXPECT_EQ(run({hl::kDown, 'z', hl::kDown, hl::kUp, hl::kEnter}), 1);

  // The box area is rows 14..21, columns 11..70. It must be blank in the main window's attribute
  // whenever the box is not shown.
  auto cleared = [&](const Screen& s) {
    for (int y = 14; y <= 21; ++y) {
      if (text(s, y, 11, 70) != std::string(60, ' ') || !attrs_are(s, y, 11, 70, kBlue)) {
        return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(cleared(at_key(0)));
  EXPECT_TRUE(cleared(at_key(3)));
  EXPECT_TRUE(cleared(now()));  // also on the way out with the speaker highlighted
  for (int k : {1, 2, 4}) {
    SCOPED_TRACE("before key " + std::to_string(k));
    const Screen& s = at_key(k);
    EXPECT_EQ(text(s, 14, 11, 70).substr(0, 1), "\xC9");
    EXPECT_EQ(text(s, 21, 70, 70), "\xBC");
    EXPECT_NE(text(s, 14, 11, 70).find(" Attention! "), std::string::npos);
    EXPECT_EQ(text(s, 16, 13, 68), "The IBM Internal Speaker: Background driver works with  ");
    EXPECT_EQ(text(s, 17, 13, 68), "16Mhz or better computers.  If your computer is less    ");
    EXPECT_EQ(text(s, 18, 13, 68), "than 16Mhz, you may want to select the Foreground       ");
    EXPECT_EQ(text(s, 19, 13, 68), "version or one of the other drivers.                    ");
    for (int y = 14; y <= 21; ++y) EXPECT_TRUE(attrs_are(s, y, 11, 70, kGreen)) << y;
  }
}

TEST_F(Menu, HardwarePromptOnlyForDriversWithHardwareWords) {
  catalogue({{"A.COM", "A base only", {0x220, 0xFFFF, 0xFFFF}},
             {"B.COM", "B no settings", {}},
             {"C.COM", "C extra only", {0xFFFF, 0xFFFF, 0}}});
  // Before keys 0, 1 and 2 the highlight is on entries 0, 1 and 2 in turn, which gives the
  // expected prompt, blank, prompt sequence.
  EXPECT_EQ(run({hl::kDown, hl::kDown, hl::kEnter}), 2);
  const std::string prompt = "Press 'C' to reconfigure hardware.";
  const std::vector<std::string> expected{prompt, std::string(34, ' '), prompt};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("before key " + std::to_string(k));
    // The 34-byte prompt fills columns 24..57. The rest of row 23, from column 2 to 79, must stay
    // blank in the window's attribute.
    EXPECT_EQ(text(at_key(k), 23, 24, 57), expected[k]);
    EXPECT_TRUE(attrs_are(at_key(k), 23, 2, 79, kBlue));
    EXPECT_EQ(text(at_key(k), 23, 2, 23), std::string(22, ' '));
    EXPECT_EQ(text(at_key(k), 23, 58, 79), std::string(22, ' '));
  }
}

TEST_F(Menu, DetectionLineShowsTheCardInHex) {
  numbered(2);
  setup::SOUNDBLASTER = 1;
  setup::SOUNDBLASTERBASEADDRESS = 0x220;
  setup::SOUNDBLASTERIRQ = 10;
  // The detection line is drawn before the first key and must still be there before the second.
  run({hl::kDown, hl::kEnter});
  const std::string line = "SoundBlaster or compatible detected at base address: 220 IRQ: A";
  for (int k : {0, 1}) {
    // The base prints in hexadecimal as 220, and IRQ 10 prints as A.
    EXPECT_EQ(text(at_key(k), 22, 10, 72), line);
    EXPECT_TRUE(attrs_are(at_key(k), 22, 10, 72, 0x4F));
    EXPECT_EQ(text(at_key(k), 22, 2, 9), std::string(8, ' '));
  }
}

TEST_F(Menu, NoDetectionLineWithoutACard) {
  numbered(2);
  run({hl::kEnter});
  EXPECT_EQ(text(at_key(0), 22, 2, 79), std::string(78, ' '));
  EXPECT_TRUE(attrs_are(at_key(0), 22, 2, 79, kBlue));
}

TEST_F(Menu, ConfigureKeyDoesNothingForADriverWithoutSettings) {
  catalogue({{"SPKRFGND.COM", "Speaker", {}}});
  // Lower and upper case are both tried, and the screen before each later key must equal the one
  // before key 0.
  EXPECT_EQ(run({'c', 'C', hl::kEnter}), 0);
  EXPECT_EQ(at_key(1), at_key(0));
  EXPECT_EQ(at_key(2), at_key(0));
}

TEST_F(Menu, ConfigureKeyRunsTheDialogAndPutsTheMenuBack) {
  // The file on disk is what the dialog opens, and its words match the catalogue's, so Esc keeps
  // BASEADDR[1] at 0x220.
  write_file("SB.COM", tools::driver_image("Card", {0x220, 0xFFFF, 0xFFFF}));
  catalogue({{"X.COM", "Other", {}}, {"SB.COM", "Card", {0x220, 0xFFFF, 0xFFFF}}});
  // Down to the card, 'C', ESC keeps the base address, then Enter.
  EXPECT_EQ(run({hl::kDown, 'C', hl::kEsc, hl::kEnter}), 1);
  // Before key 2 (Esc) the dialog covers the menu. Before key 3 (Enter) the screen must equal the
  // one before key 1, so the menu has been drawn back exactly.
  EXPECT_NE(text(at_key(2), 4, 13, 69).find("Configure Sound Driver"), std::string::npos);
  EXPECT_EQ(at_key(3), at_key(1));
  EXPECT_EQ(setup::BASEADDR[1], 0x220);
}

// Descriptions are bytes of files anyone can make. Drawn as glyphs, their
// control bytes neither move the list nor scroll the screen: every cell is
// as it would be with a printable byte in their place.
TEST_F(Menu, ControlBytesInDescriptionsAreDrawnAsGlyphs) {
  const std::vector<Driver> hostile = {
      {"LF.COM", "Line\nfeeds\nscroll\nthe\nscreen", {0x220, 5, 1}},
      {"CR.COM", "Carriage\rreturn", {0x220, 5, 1}},
      {"BS.COM", "Back\b\b\b\bspace", {0x220, 5, 1}},
      {"BEL.COM", "Bell\a\a", {0x220, 5, 1}},
      {"TAB.COM", "Tab\there", {0x220, 5, 1}},
      {"NUL.COM", std::string("Zero\0hidden after it", 21), {0x220, 5, 1}},
      {"MANY.COM", std::string(40, '\n'), {0x220, 5, 1}},
      {"CRLF.COM", "Ends\r\n", {0x220, 5, 1}},
  };
  // What the list shows: up to a NUL, each control byte as itself.
  auto shown = [](const std::string& d) { return std::string(d.c_str()); };
  // shown stops at the first zero byte, so "Zero\0hidden..." lists as "Zero". Any remaining byte
  // below 0x20 becomes '#' for the plain run.
  auto printable = [&](const std::string& d) {
    std::string p = shown(d);
    for (char& c : p) {
      if (static_cast<uint8_t>(c) < 0x20) c = '#';
    }
    return p;
  };
  std::vector<Driver> plain = hostile;
  for (Driver& d : plain) d.description = printable(d.description);
  // Down to the last entry and back up, through every scroll step.
  std::vector<int> keys(7, hl::kDown);
  // Seven Downs reach the last of 8 entries, seven Ups return to 0, and Enter makes 15 keys.
  keys.insert(keys.end(), 7, hl::kUp);
  keys.push_back(hl::kEnter);
  auto run_over = [&](const std::vector<Driver>& drivers) {
    // State is reset before each run, and the hook is registered again, so the two runs' snapshots
    // stay separate. The card is marked detected so the detection line is compared too.
    hl::reset();
    hl::on_key([this](int taken) { shots_[taken] = now(); });
    shots_.clear();
    catalogue(drivers);
    setup::SOUNDBLASTER = 1;
    setup::SOUNDBLASTERBASEADDRESS = 0x220;
    setup::SOUNDBLASTERIRQ = 5;
    hl::push_keys({});
    for (int key : keys) hl::push_keys({key});
    EXPECT_EQ(run({}), 0);
    // A bell byte drawn as a glyph must not sound.
    EXPECT_EQ(hl::beeps(), 0);
    std::map<int, Screen> shots = shots_;
    // The screen after Enter is added under index 15, giving 16 snapshots, which is what the size
    // check below expects.
    shots[static_cast<int>(keys.size())] = now();
    return shots;
  };
  const std::map<int, Screen> reference = run_over(plain);
  const std::map<int, Screen> screens = run_over(hostile);

  ASSERT_EQ(screens.size(), keys.size() + 1);
  const std::vector<int> tops = {0, 0, 0, 0, 1, 1, 1, 1};
  for (const auto& [k, s] : screens) {
    SCOPED_TRACE("before key " + std::to_string(k));
    const Screen& want = reference.at(k);
    // The list rows hold the descriptions' own bytes, centred as usual.
    const int sel = k <= 7 ? k : std::max(14 - k, 0);
    for (int r = 0; r < 7; ++r) {
      const int entry = tops[sel] + r;
      EXPECT_EQ(text(s, kY1 + r, kX1, kX2), list_row(shown(hostile[entry].description)))
          << "list row " << r;
    }
    // Every cell, frame, tabs, prompt and detection line included, is the
    // plain run's, but for the glyphs of the control bytes.
    std::string differing;
    for (int y = 1; y <= 25; ++y) {
      for (int x = 1; x <= 80; ++x) {
        const uint8_t c = s[((y - 1) * 80 + x - 1) * 2];
        const bool in_list = y >= kY1 && y <= kY2 && x >= kX1 && x <= kX2;
        // Only inside the list area does a control byte count as '#'. Any other difference, such
        // as a line feed that scrolled the screen or moved the cursor's output, shows as a
        // differing cell.
        const uint8_t as_plain = (in_list && c < 0x20) ? '#' : c;
        if (as_plain != want[((y - 1) * 80 + x - 1) * 2] || a(s, x, y) != a(want, x, y)) {
          differing += " " + std::to_string(x) + "," + std::to_string(y);
        }
      }
    }
    EXPECT_EQ(differing, "") << "cells (column,row) unlike the plain run's";
    EXPECT_EQ(text(s, 23, 24, 57), "Press 'C' to reconfigure hardware.");
    // The second window's corners at (16,4) and (63,12) must survive every run.
    EXPECT_EQ(static_cast<uint8_t>(text(s, 4, 16, 16)[0]), 0xC9);
    EXPECT_EQ(static_cast<uint8_t>(text(s, 12, 63, 63)[0]), 0xBC);
  }
}

}  // namespace
