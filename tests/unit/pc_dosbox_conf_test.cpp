// The emulated card taken from the user's DOSBox configuration when BLASTER
// is not set: which file DOSBox would load, what its [sblaster] section
// gives, and no card (never a crash) for a configuration that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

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
};

TEST(DosboxConf, SblasterSectionGivesTheCard) {
  const std::string head = "[sdl]\nfullscreen=false\n\n[sblaster]\n";
  const Case cases[] = {
      {"every key", head + "sbtype=sb16\nsbbase=240\nirq=5\ndma=1\n", Card{0x240, 5, 4, 5}},
      {"sb1", head + "sbtype=sb1\n", Card{0x220, 7, 1, 5}},
      {"sbpro1", head + "sbtype=sbpro1\n", Card{0x220, 7, 3, 0}},
      {"sb2", head + "sbtype=sb2\n", Card{0x220, 7, 2, 1}},
      {"sbpro2", head + "sbtype=sbpro2\n", Card{0x220, 7, 3, 2}},
      {"missing keys take the defaults", head + "oplmode=auto\n", Card{0x220, 7, 4, 5}},
      {"no sblaster section", "[sdl]\nfullscreen=false\n[autoexec]\nmount c .\n",
       Card{0x220, 7, 4, 5}},
      {"blanks, case, CR LF, comments",
       "# a comment\r\n[SDL]\r\n  [ SBlaster ]  \r\n\tSbType = SBPro2 \r\n#irq=3\r\nIRQ\t=\t10\r\n"
       "SBBASE= 2a0\r\n",
       Card{0x2A0, 10, 3, 2}},
      {"the last of a key given twice", head + "irq=5\nirq=3\n", Card{0x220, 3, 4, 5}},
      {"keys of other sections are not the card's", "[midi]\nirq=3\n[sblaster]\nsbbase=260\n",
       Card{0x260, 7, 4, 5}},
      {"a section given twice", "[sblaster]\nirq=5\n[dos]\nirq=3\n[sblaster]\nsbbase=240\n",
       Card{0x240, 5, 4, 5}},
      {"autoexec commands like keys", head + "irq=5\n[autoexec]\nirq=3\nsbtype=none\n",
       Card{0x220, 5, 4, 5}},
      {"UTF-8 in a comment", "# Einstellungen für DOSBox\n[sblaster]\nirq=9\n",
       Card{0x220, 9, 4, 5}},
      {"IRQ 11: a card the detection does not watch", head + "irq=11\n", Card{0x220, 11, 4, 5}},
      {"gb", head + "sbtype=gb\n", std::nullopt},
      {"none", head + "sbtype=none\n", std::nullopt},
      {"empty file", "", std::nullopt},
      {"no section at all", "sbtype=sb16\nsbbase=220\nirq=7\n", std::nullopt},
      {"an unknown sbtype", head + "sbtype=sb32\n", std::nullopt},
      {"an empty sbtype", head + "sbtype=\n", std::nullopt},
      {"sbbase not hexadecimal", head + "sbbase=22g\n", std::nullopt},
      {"sbbase with 0x", head + "sbbase=0x220\n", std::nullopt},
      {"sbbase too long", head + "sbbase=12345\n", std::nullopt},
      {"sbbase out of the card's range", head + "sbbase=20\n", std::nullopt},
      {"irq not decimal", head + "irq=a\n", std::nullopt},
      {"irq with a comment after it", head + "irq=7 # default\n", std::nullopt},
      {"irq negative", head + "irq=-1\n", std::nullopt},
      {"irq 8, not on the bus", head + "irq=8\n", std::nullopt},
      {"irq 16", head + "irq=16\n", std::nullopt},
      {"irq too long", head + "irq=0000000007\n", std::nullopt},
      {"binary junk",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0[sblaster]\nirq=5\n",
                   27),
       std::nullopt},
      {"a NUL in the text", head + std::string("irq=5\0\n", 7), std::nullopt},
      {"an escape in the text", head + "irq=5\x1b[0m\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Card> card = card_of(c.text);
    ASSERT_EQ(card.has_value(), c.card.has_value()) << blaster_of_dosbox_conf(c.text);
    if (!card) continue;
    EXPECT_EQ(card->base, c.card->base);
    EXPECT_EQ(card->irq, c.card->irq);
    EXPECT_EQ(card->major, c.card->major);
    EXPECT_EQ(card->minor, c.card->minor);
  }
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
