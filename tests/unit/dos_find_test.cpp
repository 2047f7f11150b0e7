// The directory search as a DOS program sees the current directory: 8.3 names
// only, matched without regard to case, returned in upper case and in order.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos_services.h"
#include "platform/host/files/files.h"
#include "platform/host/files/path.h"
#include "tests/support/headless_test.h"

namespace {

using platform::dos::ffblk;
using platform::dos::FINDFIRST;
using platform::dos::FINDNEXT;

std::vector<std::string> find_all(const char* pattern, int16_t attrib = 0) {
  std::vector<std::string> names;
  ffblk block;
  for (int16_t result = FINDFIRST(pattern, &block, attrib); result == 0;
       result = FINDNEXT(&block)) {
    names.emplace_back(block.ff_name);
  }
  return names;
}

class DosFind : public tonark::testing::HeadlessTest {
 protected:
  // A directory holding DOS names in mixed case, names DOS cannot show and
  // entries that are not regular files.
  void make_mixed_directory() {
    for (const char* name :
         {"sb16.com",    "ADLIB.COM",  "Gus.Com",    "readme.txt",     "NOEXT",
          "a.b",         "dup.com",    "DUP.COM",    "longername.com", "two.dots.com",
          ".hidden.com", "sp ace.com", "plus+.com",  "x.comx",         "semi;.com",
          "brack[.com",  "eq=.com",    "comma,.com", "quote\".com",    "\xc3\xa9t\xc3\xa9.com",
          "trail."}) {
      write_file(name, "x");
    }
    ASSERT_EQ(::mkdir("SUBDIR.COM", 0755), 0);
    ASSERT_EQ(::mkfifo("fifo.com", 0644), 0);
    ASSERT_EQ(::symlink("nowhere", "dead.com"), 0);
    ASSERT_EQ(::symlink("sb16.com", "link.com"), 0);
    ASSERT_EQ(::symlink("SUBDIR.COM", "dlink.com"), 0);
    make_socket("sock.com");
  }

  void make_socket(const char* name) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, name);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
  }

  void TearDown() override {
    EXPECT_EQ(host::files::open_searches(), 0u) << "a finished search kept its state";
    HeadlessTest::TearDown();
  }
};

TEST_F(DosFind, PatternsSeeDosNamesOnly) {
  make_mixed_directory();
  struct Case {
    const char* pattern;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"*.COM", {"ADLIB.COM", "DUP.COM", "GUS.COM", "LINK.COM", "SB16.COM"}},
      {"*.com", {"ADLIB.COM", "DUP.COM", "GUS.COM", "LINK.COM", "SB16.COM"}},
      {"*.*",
       {"A.B", "ADLIB.COM", "DUP.COM", "GUS.COM", "LINK.COM", "NOEXT", "README.TXT", "SB16.COM"}},
      {"*", {"NOEXT"}},
      {"*.", {"NOEXT"}},
      {"?.*", {"A.B"}},
      {"S???.COM", {"SB16.COM"}},
      {"s?.com", {}},
      {"G*.C*", {"GUS.COM"}},
      {"readme.txt", {"README.TXT"}},
      {"ADLIB.COMX", {"ADLIB.COM"}},  // DOS drops what goes beyond 8.3
      {"GUS*XYZ.COM", {"GUS.COM"}},   // and what follows a '*' in its part
      {"NOSUCH.*", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_all(c.pattern), c.expected) << "pattern \"" << c.pattern << "\"";
  }
}

// Names that differ only in case: the search shows one of them, the one that
// opening its upper-case name finds (the upper-case name itself, else the
// first in ascending order), while a name spelt exactly as a file is always
// that file.
TEST_F(DosFind, SameNameInSeveralCasesShowsTheFileOpeningFinds) {
  using Files = std::vector<std::pair<const char*, const char*>>;
  struct Case {
    Files files;          // host name, contents
    uint32_t shown_size;  // of the one DUP.COM the search shows
    Files opened;         // DOS name opened, contents read
  };
  const Case cases[] = {
      {{{"DUP.COM", "upper"}, {"Dup.com", "mixed!"}, {"dup.com", "lower"}},
       5,
       {{"DUP.COM", "upper"}, {"dup.com", "lower"}, {"Dup.com", "mixed!"}, {"dUp.cOm", "upper"}}},
      {{{"dup.com", "lower"}, {"Dup.com", "mixed!"}},
       6,
       {{"DUP.COM", "mixed!"}, {"dup.com", "lower"}, {"Dup.com", "mixed!"}, {"duP.COM", "mixed!"}}},
      {{{"dup.com", "lower"}}, 5, {{"DUP.COM", "lower"}, {"Dup.Com", "lower"}}},
  };
  for (const Case& c : cases) {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      std::filesystem::remove(entry.path());
    }
    for (const auto& [name, contents] : c.files) write_file(name, contents);
    SCOPED_TRACE(::testing::Message() << c.files.size() << " spellings");

    ffblk block;
    ASSERT_EQ(FINDFIRST("*.COM", &block, 0), 0);
    EXPECT_STREQ(block.ff_name, "DUP.COM");
    EXPECT_EQ(block.ff_fsize, c.shown_size);
    EXPECT_EQ(FINDNEXT(&block), -1);

    for (const auto& [name, contents] : c.opened) {
      platform::dos::Stream* stream = platform::dos::FOPEN(name, "rb");
      ASSERT_NE(stream, nullptr) << name;
      char buffer[16] = {};
      platform::dos::FREAD(buffer, 1, sizeof buffer - 1, stream);
      EXPECT_STREQ(buffer, contents) << name;
      EXPECT_EQ(platform::dos::FCLOSE(stream), 0) << name;
    }
  }
}

// A name of another case found without listing the directory again must
// still follow what other programs did to the directory since the search.
TEST_F(DosFind, ANameOfAnotherCaseFollowsChangesMadeSinceTheSearch) {
  auto age = [](const char* directory) {  // left alone for an hour
    struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, directory, times, 0), 0);
  };
  struct Case {
    const char* change;
    bool settled;  // the directory unchanged for an hour before the search
    void (*make_change)();
    const char* contents;  // read from DUP.COM afterwards, or null: not found
  };
  const Case cases[] = {
      {"none", true, [] {}, "lower"},
      {"an earlier spelling added", true, [] { write_file("Dup.com", "mixed!"); }, "mixed!"},
      {"the file removed", true, [] { ASSERT_EQ(::unlink("dup.com"), 0); }, nullptr},
      {"the file renamed to another case", true,
       [] { ASSERT_EQ(::rename("dup.com", "dUp.com"), 0); }, "lower"},
      {"another directory made current", true, [] { ASSERT_EQ(::chdir("other"), 0); }, "other"},
      {"an earlier spelling added just after a change", false,
       [] { write_file("Dup.com", "mixed!"); }, "mixed!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ASSERT_EQ(::chdir(dir().c_str()), 0);
    std::filesystem::remove_all("other");
    for (const char* name : {"dup.com", "Dup.com", "dUp.com"}) std::filesystem::remove(name);
    write_file("dup.com", "lower");
    ASSERT_EQ(::mkdir("other", 0755), 0);
    write_file("other/DUp.com", "other");  // first in ascending order there
    write_file("other/dup.com", "other, later");
    if (c.settled) {
      age("other");
      age(".");
    }

    ffblk block;
    ASSERT_EQ(FINDFIRST("*.COM", &block, 0), 0);
    EXPECT_STREQ(block.ff_name, "DUP.COM");
    c.make_change();

    platform::dos::Stream* stream = platform::dos::FOPEN("DUP.COM", "rb");
    if (c.contents == nullptr) {
      EXPECT_EQ(stream, nullptr);
    } else {
      ASSERT_NE(stream, nullptr);
      char buffer[16] = {};
      platform::dos::FREAD(buffer, 1, sizeof buffer - 1, stream);
      EXPECT_STREQ(buffer, c.contents);
      EXPECT_EQ(platform::dos::FCLOSE(stream), 0);
    }
  }
  ASSERT_EQ(::chdir(dir().c_str()), 0);
}

// The listing that searches and lookups of another case rest on: ascending
// byte order, bytes taken unsigned, also between names alike in their
// first sixteen bytes or one the beginning of another.
TEST_F(DosFind, DirectoryListingIsInAscendingByteOrder) {
  const std::vector<std::string> names = {"b",
                                          "a",
                                          "ab",
                                          "A",
                                          "\xC3\xA9t\xC3\xA9.txt",
                                          "~x",
                                          "long_name_0123456789_b",
                                          "long_name_0123456789_B",
                                          "long_name_0123456789",
                                          "long_name_01234",
                                          "long_name_012345",
                                          "long_name_0123456"};
  for (const std::string& name : names) write_file(name, "x");
  std::vector<std::string> expected = names;
  std::sort(expected.begin(), expected.end());  // std::string compares bytes unsigned

  std::vector<std::string> listed;
  ASSERT_TRUE(host::files::list_directory(".", &listed));
  EXPECT_EQ(listed, expected);
}

TEST_F(DosFind, DirectoryAttributeAddsDirectories) {
  make_mixed_directory();
  EXPECT_EQ(find_all("*.COM", 0x10),
            (std::vector<std::string>{"ADLIB.COM", "DLINK.COM", "DUP.COM", "GUS.COM", "LINK.COM",
                                      "SB16.COM", "SUBDIR.COM"}));
}

TEST_F(DosFind, PatternWithDirectory) {
  ASSERT_EQ(::mkdir("Sub", 0755), 0);
  write_file("Sub/inner.com", "x");
  write_file("Sub/Other.COM", "x");
  write_file("Sub/skip.txt", "x");
  write_file("outer.com", "x");
  std::string absolute = "C:" + dir() + "/SUB\\*.COM";
  for (char& c : absolute) c = c == '/' ? '\\' : c;
  const std::string lower_drive = "c" + absolute.substr(1);
  const std::vector<std::string> inner = {"INNER.COM", "OTHER.COM"};
  for (const std::string& pattern :
       {std::string("SUB\\*.COM"), std::string("sub/*.com"), std::string("C:SUB\\*.COM"),
        std::string("c:sub\\*.com"), absolute, lower_drive}) {
    EXPECT_EQ(find_all(pattern.c_str()), inner) << pattern;
  }
  EXPECT_EQ(find_all("C:*.COM"), std::vector<std::string>{"OUTER.COM"});
  EXPECT_EQ(find_all("c:*.COM"), std::vector<std::string>{"OUTER.COM"});
}

TEST_F(DosFind, MissingDirectoryOrOtherDriveFails) {
  write_file("x.com", "x");
  for (const char* pattern : {"NOSUCH\\*.COM", "D:*.COM", "d:*.COM", "x.com\\*.*"}) {
    ffblk block;
    EXPECT_EQ(FINDFIRST(pattern, &block, 0), -1) << pattern;
    EXPECT_NE(platform::dos::_DOSERRNO, 0) << pattern;
  }
}

TEST_F(DosFind, FillsSizeAttributeAndDosStamp) {
  write_file("drv.com", "twelve bytes");
  write_file("ro.com", "1");
  ASSERT_EQ(::chmod("ro.com", 0444), 0);
  struct tm local = {};
  local.tm_year = 2021 - 1900;
  local.tm_mon = 5;
  local.tm_mday = 15;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_sec = 31;  // an odd second goes down to the 2-second step
  local.tm_isdst = -1;
  struct timespec times[2] = {{0, UTIME_OMIT}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, "drv.com", times, 0), 0);

  ffblk block;
  ASSERT_EQ(FINDFIRST("DRV.COM", &block, 0), 0);
  EXPECT_STREQ(block.ff_name, "DRV.COM");
  EXPECT_EQ(block.ff_fsize, 12u);
  EXPECT_EQ(block.ff_attrib, 0x20);
  EXPECT_EQ(block.ff_ftime, (13 << 11) | (45 << 5) | 15);
  EXPECT_EQ(block.ff_fdate, (41 << 9) | (6 << 5) | 15);
  EXPECT_EQ(FINDNEXT(&block), -1);

  ASSERT_EQ(FINDFIRST("RO.COM", &block, 0), 0);
  EXPECT_EQ(block.ff_attrib, 0x21);  // read only
}

TEST_F(DosFind, AbandonedSearchesAreBounded) {
  for (const char* name : {"a.com", "b.com", "c.com"}) write_file(name, "x");
  ffblk block;
  ASSERT_EQ(FINDFIRST("*.COM", &block, 0), 0);
  ASSERT_EQ(FINDFIRST("*.COM", &block, 0), 0);  // the same record starts over
  EXPECT_EQ(host::files::open_searches(), 1u);
  EXPECT_STREQ(block.ff_name, "A.COM");

  std::vector<ffblk> abandoned(40);
  for (ffblk& other : abandoned) ASSERT_EQ(FINDFIRST("*.COM", &other, 0), 0);
  EXPECT_LE(host::files::open_searches(), 16u);

  // The newest search still runs to its end, and then holds nothing.
  ffblk& last = abandoned.back();
  EXPECT_EQ(FINDNEXT(&last), 0);
  EXPECT_STREQ(last.ff_name, "B.COM");
  EXPECT_EQ(FINDNEXT(&last), 0);
  EXPECT_STREQ(last.ff_name, "C.COM");
  EXPECT_EQ(FINDNEXT(&last), -1);
  for (ffblk& other : abandoned) {
    while (FINDNEXT(&other) == 0) {
    }
  }
  while (FINDNEXT(&block) == 0) {
  }
}

}  // namespace
