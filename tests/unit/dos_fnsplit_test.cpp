// FNSPLIT: DOS paths taken apart, with the flags saying which parts are there.
#include <memory>
#include <string>

#include "platform/dos_services.h"
#include "tests/support/headless_test.h"

namespace {

namespace dos = platform::dos;

// Holds one split's four parts, copied out of their buffers as strings, and the flag word FNSPLIT
// returned, so each case can be compared part by part.
struct Parts {
  std::string drive, dir, name, ext;
  int16_t flags;
};

// Each part in a heap block of exactly its DOS size, so an overrun is caught.
Parts split(const char* path) {
  auto drive = std::make_unique<char[]>(dos::kMaxDrive);
  auto dir = std::make_unique<char[]>(dos::kMaxDir);
  auto name = std::make_unique<char[]>(dos::kMaxFile);
  auto ext = std::make_unique<char[]>(dos::kMaxExt);
  // FNSPLIT writes a terminated string into each buffer and returns a bit set of the parts it
  // found in the path.
  int16_t flags = dos::FNSPLIT(path, drive.get(), dir.get(), name.get(), ext.get());
  return {drive.get(), dir.get(), name.get(), ext.get(), flags};
}

TEST(DosFnsplit, PartsAndFlags) {
  constexpr int16_t W = dos::kWildcards, E = dos::kExtension, F = dos::kFilename,
                    D = dos::kDirectory, V = dos::kDrive;
  // Eighty-two characters, more than a directory buffer of kMaxDir bytes holds, so the case
  // expects only the first kMaxDir - 1 characters, with kDirectory still set.
  const std::string long_dir = "\\" + std::string(80, 'D') + "\\";
  struct Case {
    std::string path;
    Parts expected;
  };
  // The extension starts at the last dot: "A.B.C" keeps "A.B" as its name. Name and extension are
  // cut to 8 and 4 characters ("LONGFILENAME.EXTENSION" gives "LONGFILE" and ".EXT"). A lone
  // trailing dot still counts as an extension, and ".." after a directory is a name.
  const Case cases[] = {
      {"AUDIOSEL.COM", {"", "", "AUDIOSEL", ".COM", F | E}},
      {"C:\\DRIVERS\\SB16.COM", {"C:", "\\DRIVERS\\", "SB16", ".COM", V | D | F | E}},
      {"*.COM", {"", "", "*", ".COM", W | F | E}},
      {"c:*.*", {"c:", "", "*", ".*", V | W | F | E}},
      {"SUB/DRV?", {"", "SUB/", "DRV?", "", W | D | F}},
      {"A:\\", {"A:", "\\", "", "", V | D}},
      {"C:", {"C:", "", "", "", V}},
      {".EXT", {"", "", "", ".EXT", E}},
      {"", {"", "", "", "", 0}},
      {"LONGFILENAME.EXTENSION", {"", "", "LONGFILE", ".EXT", F | E}},
      {"A.B.C", {"", "", "A.B", ".C", F | E}},
      {"DIR\\..", {"", "DIR\\", "..", "", D | F}},
      {"NAME.", {"", "", "NAME", ".", F | E}},
      {long_dir + "X.COM", {"", long_dir.substr(0, dos::kMaxDir - 1), "X", ".COM", D | F | E}},
  };
  for (const Case& c : cases) {
    Parts got = split(c.path.c_str());
    EXPECT_EQ(got.drive, c.expected.drive) << c.path;
    EXPECT_EQ(got.dir, c.expected.dir) << c.path;
    EXPECT_EQ(got.name, c.expected.name) << c.path;
    EXPECT_EQ(got.ext, c.expected.ext) << c.path;
    EXPECT_EQ(got.flags, c.expected.flags) << c.path;
  }
}

// A null pointer for a part means that part is not stored, yet the flags still report all four
// parts.
TEST(DosFnsplit, PartsNotWantedMayBeNull) {
  char name[dos::kMaxFile];
  EXPECT_EQ(dos::FNSPLIT("C:\\X\\Y.COM", nullptr, nullptr, name, nullptr),
            dos::kDrive | dos::kDirectory | dos::kFilename | dos::kExtension);
  EXPECT_STREQ(name, "Y");
}

}  // namespace
