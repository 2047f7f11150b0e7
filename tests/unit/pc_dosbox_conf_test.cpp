// The emulated card taken from the user's DOSBox configuration when BLASTER
// is not set: which file DOSBox would load, what its [sblaster] section
// gives, and no card (never a crash) for a configuration that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/pc/blaster.h"
#include "platform/host/pc/dosbox_conf.h"
#include "tests/support/headless_test.h"

namespace {

namespace fs = std::filesystem;
using host::pc::blaster_of_dosbox_conf;

struct Card {
  uint16_t base;
  int irq;
  uint8_t major;
  uint8_t minor;
};

// The card the emulated PC gets from a configuration's text.
std::optional<Card> card_of(const std::string& text) {
  const std::string blaster = blaster_of_dosbox_conf(text);
  const auto config = host::pc::parse_blaster(blaster.c_str());
  if (!config) return std::nullopt;
  return Card{config->base, config->irq, config->major, config->minor};
}

struct Case {
  const char* name;
  std::string text;
  std::optional<Card> card;
  // Not run in DOSBox: the host's own refusal of a file that is no
  // configuration (binary, no section at all), where DOSBox would take its
  // defaults, or a text DOSBox's shell cannot run to its end.
  bool host_only = false;
};

const std::string kHead = "[sdl]\nfullscreen=false\n\n[sblaster]\n";
constexpr Card kDefaultCard{0x220, 7, 4, 5};

// What DOSBox 0.74 makes of each text, as measured by running it (the
// DOSBox test below runs every row again).
const std::vector<Case>& cases() {
  const std::string& head = kHead;
  static const std::vector<Case> table = {
      {"every key", head + "sbtype=sb16\nsbbase=240\nirq=5\ndma=1\n", Card{0x240, 5, 4, 5}},
      {"sb1", head + "sbtype=sb1\n", Card{0x220, 7, 1, 5}},
      {"sbpro1", head + "sbtype=sbpro1\n", Card{0x220, 7, 3, 0}},
      {"sb2", head + "sbtype=sb2\n", Card{0x220, 7, 2, 1}},
      {"sbpro2", head + "sbtype=sbpro2\n", Card{0x220, 7, 3, 2}},
      {"missing keys take the defaults", head + "oplmode=auto\n", kDefaultCard},
      {"no sblaster section", "[sdl]\nfullscreen=false\n[autoexec]\nmount c .\n", kDefaultCard},
      {"blanks, case, CR LF, comments",
       "# a comment\r\n[SDL]\r\n  [SBlaster]  \r\n\tSbType = SBPro2 \r\n#irq=3\r\nIRQ\t=\t10\r\n"
       "SBBASE= 2a0\r\n",
       Card{0x2A0, 10, 3, 2}},
      {"a blank inside the brackets names no section",
       "[sdl]\n[ sblaster ]\nsbbase=240\nirq=5\n", kDefaultCard},
      {"an unknown section keeps the one before", head + "irq=5\n[foo]\nsbbase=240\n",
       Card{0x240, 5, 4, 5}},
      {"an unknown section after another", "[sblaster]\n[ipx]\n[foo]\nirq=5\n", kDefaultCard},
      {"keys before any section", "irq=5\n[sblaster]\nsbbase=240\n", Card{0x240, 7, 4, 5}},
      {"a line starting with %", head + "%irq=5\n", kDefaultCard},
      {"the last of a key given twice", head + "irq=5\nirq=3\n", Card{0x220, 3, 4, 5}},
      {"a refused value undoes an earlier one", head + "sbbase=240\nsbbase=230\n", kDefaultCard},
      {"keys of other sections are not the card's", "[midi]\nirq=3\n[sblaster]\nsbbase=260\n",
       Card{0x260, 7, 4, 5}},
      {"a section given twice", "[sblaster]\nirq=5\n[dos]\nirq=3\n[sblaster]\nsbbase=240\n",
       Card{0x240, 5, 4, 5}},
      {"autoexec commands like keys", head + "irq=5\n[autoexec]\nirq=3\nsbtype=none\n",
       Card{0x220, 5, 4, 5}, true},
      {"UTF-8 in a comment", "# Einstellungen f\xc3\xbcr DOSBox\n[sblaster]\nirq=9\n",
       Card{0x220, 9, 4, 5}},
      {"IRQ 11: a card the detection does not watch", head + "irq=11\n", Card{0x220, 11, 4, 5}},
      {"gb", head + "sbtype=gb\n", std::nullopt},
      {"none", head + "sbtype=none\n", std::nullopt},
      {"an unknown sbtype is sb16", head + "sbtype=sb32\nirq=5\n", Card{0x220, 5, 4, 5}},
      {"an empty sbtype is sb16", head + "sbtype=\nsbbase=240\n", Card{0x240, 7, 4, 5}},
      {"a comment after sbtype", head + "sbtype=sb1 # old\n", kDefaultCard},
      // DOSBox's addresses: 220, 240, 260, 280, 2A0, 2C0, 2E0, 300; others are 220.
      {"sbbase 2a0", head + "sbbase=2a0\n", Card{0x2A0, 7, 4, 5}},
      {"sbbase 300", head + "sbbase=300\n", Card{0x300, 7, 4, 5}},
      {"sbbase 210 is refused", head + "sbbase=210\n", kDefaultCard},
      {"sbbase 230 is refused", head + "sbbase=230\n", kDefaultCard},
      {"sbbase 250 is refused", head + "sbbase=250\n", kDefaultCard},
      {"sbbase 100 is refused", head + "sbbase=100\n", kDefaultCard},
      {"sbbase with leading zeros", head + "sbbase=00240\n", Card{0x240, 7, 4, 5}},
      {"sbbase with 0x", head + "sbbase=0x260\n", Card{0x260, 7, 4, 5}},
      {"sbbase with a sign", head + "sbbase=+240\n", Card{0x240, 7, 4, 5}},
      {"sbbase read up to a stray character", head + "sbbase=240g\n", Card{0x240, 7, 4, 5}},
      {"sbbase with a comment after it", head + "sbbase=260 # mine\n", Card{0x260, 7, 4, 5}},
      {"sbbase too long", head + "sbbase=22400\n", kDefaultCard},
      {"sbbase overflowing", head + "sbbase=2400000000000000000240\n", kDefaultCard},
      {"sbbase negative", head + "sbbase=-240\n", kDefaultCard},
      {"sbbase not hexadecimal", head + "sbbase=g240\n", kDefaultCard},
      {"sbbase empty", head + "sbbase=\n", kDefaultCard},
      // Any IRQ number is DOSBox's; the emulated PC has the bus lines only.
      {"irq with leading zeros", head + "irq=007\n", Card{0x220, 7, 4, 5}},
      {"irq read up to a stray character", head + "irq=5x\n", Card{0x220, 5, 4, 5}},
      {"irq with a comment after it", head + "irq=10 # default\n", Card{0x220, 10, 4, 5}},
      {"irq with a sign", head + "irq=+3\n", Card{0x220, 3, 4, 5}},
      {"irq not decimal: 0", head + "irq=a\n", std::nullopt},
      {"irq 0x5 is 0", head + "irq=0x5\n", std::nullopt},
      {"irq empty: 0", head + "irq=\n", std::nullopt},
      {"irq negative", head + "irq=-1\n", std::nullopt},
      {"irq 8, not on the bus", head + "irq=8\n", std::nullopt},
      {"irq 13, not on the bus", head + "irq=13\n", std::nullopt},
      {"irq 16", head + "irq=16\n", std::nullopt},
      {"irq overflowing", head + "irq=10000000000000000000005\n", std::nullopt},
      {"empty file", "", std::nullopt, true},
      {"no section at all", "sbtype=sb16\nsbbase=220\nirq=7\n", std::nullopt, true},
      {"binary junk",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0[sblaster]\nirq=5\n",
                   27),
       std::nullopt, true},
      {"a NUL in the text", head + std::string("irq=5\0\n", 7), std::nullopt, true},
      {"an escape in the text", head + "irq=5\x1b[0m\n", std::nullopt, true},
  };
  return table;
}

void expect_card(const std::optional<Card>& card, const std::optional<Card>& expected,
                 const std::string& said) {
  ASSERT_EQ(card.has_value(), expected.has_value()) << said;
  if (!card) return;
  EXPECT_EQ(card->base, expected->base) << said;
  EXPECT_EQ(card->irq, expected->irq) << said;
  EXPECT_EQ(card->major, expected->major) << said;
  EXPECT_EQ(card->minor, expected->minor) << said;
}

TEST(DosboxConf, SblasterSectionGivesTheCard) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    expect_card(card_of(c.text), c.card, blaster_of_dosbox_conf(c.text));
  }
}

// The BLASTER value DOSBox itself sets for a configuration's text (empty
// when it sets none), from a headless run that saves the DOS environment.
std::string dosbox_blaster(const fs::path& dir, const std::string& text) {
  fs::create_directories(dir / "c");
  fs::create_directories(dir / "home");
  std::ofstream(dir / "test.conf", std::ios::binary) << text;
  fs::remove(dir / "c" / "OUT.TXT");
  const std::string command = "cd '" + dir.string() +
                              "' && HOME=home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                              "timeout -k 5 60 dosbox -conf test.conf -c 'mount y c' "
                              "-c 'set > y:\\OUT.TXT' -c exit >dosbox.log 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream out(dir / "c" / "OUT.TXT");
  EXPECT_TRUE(out.good()) << "DOSBox wrote no environment";
  for (std::string line; std::getline(out, line);) {
    if (line.rfind("BLASTER=", 0) == 0) return line.substr(8, line.find_last_not_of('\r') - 7);
  }
  return "";
}

// Every row above as DOSBox reads it: the card of the BLASTER value it
// gives its programs is the card the host takes from the same text.
TEST(DosboxConf, DosboxGivesTheSameCard) {
  ASSERT_EQ(std::system("command -v dosbox >/dev/null"), 0)
      << "dosbox is not installed (scripts/install-deps.sh installs it)";
  const fs::path dir = fs::temp_directory_path() / ("tonark-dosbox-" + std::to_string(::getpid()));
  for (const Case& c : cases()) {
    if (c.host_only) continue;
    SCOPED_TRACE(c.name);
    const std::string blaster = dosbox_blaster(dir, c.text);
    const auto config = host::pc::parse_blaster(blaster.c_str());
    std::optional<Card> card;
    if (config) card = Card{config->base, config->irq, config->major, config->minor};
    expect_card(card, c.card, "DOSBox: BLASTER=" + blaster);
  }
  fs::remove_all(dir);
}

TEST(DosboxConf, VersionNamesCompareByTheirNumbers) {
  struct Order {
    const char* older;
    const char* newer;
  };
  const Order orders[] = {
      {"0.74-3", "0.74-10"}, {"0.74", "0.74-3"}, {"0.74-10", "2.0"}, {"0.9", "0.10"},
      {"0.74-3", "0.74-3a"}, {"1.0", "SVN"},     {"0.74-9", "0.75"}, {"9", "10"},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(std::string(o.older) + " < " + o.newer);
    EXPECT_LT(host::pc::compare_versions(o.older, o.newer), 0);
    EXPECT_GT(host::pc::compare_versions(o.newer, o.older), 0);
  }
  EXPECT_EQ(host::pc::compare_versions("0.74-3", "0.74-3"), 0);
  EXPECT_EQ(host::pc::compare_versions("0.74-03", "0.74-3"), 0);
}

class DosboxConfFile : public tonark::testing::HeadlessTest {
 protected:
  // A home folder under the test directory, with ~/.dosbox.
  std::string home() {
    fs::create_directories("home/.dosbox");
    return dir() + "/home";
  }
  void conf(const std::string& path, const std::string& irq) {
    write_file(path, "[sblaster]\nirq=" + irq + "\n");
  }
};

TEST_F(DosboxConfFile, TheFolderConfigurationComesFirst) {
  fs::create_directory("game");
  conf("game/dosbox.conf", "3");
  conf(home() + "/.dosbox/dosbox-0.74-3.conf", "5");
  EXPECT_EQ(host::pc::dosbox_conf_path(dir() + "/game", home().c_str()),
            dir() + "/game/dosbox.conf");
  // Not another case: DOSBox opens the name as it is written.
  fs::create_directory("other");
  conf("other/DOSBOX.CONF", "3");
  EXPECT_EQ(host::pc::dosbox_conf_path(dir() + "/other", home().c_str()),
            home() + "/.dosbox/dosbox-0.74-3.conf");
}

TEST_F(DosboxConfFile, TheNewestDefaultConfigurationIsTaken) {
  const std::string dosbox = home() + "/.dosbox/";
  for (const char* version : {"0.74-3", "0.74-10", "0.74", "0.73"}) {
    conf(dosbox + "dosbox-" + version + ".conf", "5");
  }
  write_file(dosbox + "dosbox-.conf", "");
  write_file(dosbox + "dosbox-9.conf.bak", "");
  write_file(dosbox + "mapper-0.74-3.map", "");
  EXPECT_EQ(host::pc::dosbox_conf_path(dir(), home().c_str()), dosbox + "dosbox-0.74-10.conf");
  // A directory is not a configuration, however new its name.
  fs::create_directory(dosbox + "dosbox-9.0.conf");
  EXPECT_EQ(host::pc::dosbox_conf_path(dir(), home().c_str()), dosbox + "dosbox-0.74-10.conf");
  conf(dosbox + "dosbox-2.0.conf", "5");
  EXPECT_EQ(host::pc::dosbox_conf_path(dir(), home().c_str()), dosbox + "dosbox-2.0.conf");
}

TEST_F(DosboxConfFile, NoConfigurationToBeFound) {
  EXPECT_EQ(host::pc::dosbox_conf_path(dir(), home().c_str()), "");  // an empty ~/.dosbox
  EXPECT_EQ(host::pc::dosbox_conf_path(dir(), (dir() + "/nohome").c_str()), "");
  EXPECT_EQ(host::pc::dosbox_conf_path(dir(), nullptr), "");
  EXPECT_EQ(host::pc::dosbox_conf_path(dir(), ""), "");
}

TEST_F(DosboxConfFile, BlasterWinsAndAnUnreadableConfigurationGivesNoCard) {
  conf("dosbox.conf", "5");
  EXPECT_EQ(host::pc::emulated_blaster(nullptr, nullptr), "A220 I5 T6");
  EXPECT_EQ(host::pc::emulated_blaster("A240 I7 T1", nullptr), "A240 I7 T1");
  EXPECT_EQ(host::pc::emulated_blaster("", nullptr), "");  // set, even empty: no card
  // The folder's configuration is the one DOSBox would load: when it cannot
  // be read, there is no card, not the default configuration's.
  conf(home() + "/.dosbox/dosbox-0.74-3.conf", "3");
  fs::remove("dosbox.conf");
  fs::create_directory("dosbox.conf");
  EXPECT_EQ(host::pc::emulated_blaster(nullptr, home().c_str()), "");
  fs::remove("dosbox.conf");
  ASSERT_EQ(::mkfifo("dosbox.conf", 0600), 0);  // read without waiting for a writer
  EXPECT_EQ(host::pc::emulated_blaster(nullptr, home().c_str()), "");
  fs::remove("dosbox.conf");
  fs::create_symlink("nowhere.conf", "dosbox.conf");
  EXPECT_EQ(host::pc::emulated_blaster(nullptr, home().c_str()), "");
  fs::remove("dosbox.conf");
  EXPECT_EQ(host::pc::emulated_blaster(nullptr, home().c_str()), "A220 I3 T6");
  write_file("dosbox.conf", "[sblaster]\n" + std::string(2 << 20, '#'));
  EXPECT_EQ(host::pc::emulated_blaster(nullptr, home().c_str()), "");
}

}  // namespace
