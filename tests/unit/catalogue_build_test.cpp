// Building the driver catalogue from directories of driver files: which files
// are drivers, what their entries hold, and the order of the exchange sort.
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dos_services.h"
#include "platform/host/files/files.h"
#include "tests/support/headless.h"
#include "setup/catalogue.h"
#include "setup/crit.h"
#include "setup/globals.h"
#include "tests/support/headless_test.h"
#include "tools/driver_image.h"

namespace {

using tonark::testing::HeadlessTest;

// One catalogue entry as the tests compare it: a name, a description and three words, compared
// field by field.
struct Entry {
  std::string name;
  std::string description;
  uint16_t base, irq, other;
  bool operator==(const Entry&) const = default;
};

// Lets EXPECT_EQ print a mismatched Entry as its name, quoted description and words in hex.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << e.name << " \"" << e.description << "\" " << std::hex << e.base << ' ' << e.irq
             << ' ' << e.other;
}

struct Driver {
  std::string name;
  std::string description;
  tools::DriverWords words;
};

constexpr tools::DriverWords kNone{};

void make_driver(const Driver& d) {
  std::ofstream(d.name, std::ios::binary) << tools::driver_image(d.description, d.words);
}

// The name slots are zeroed before each build, so a build starts from empty names; name,
// description and the three words of entry i are all read at the same index i.
std::vector<Entry> build_catalogue() {
  std::memset(setup::SOUNDFILES, 0, sizeof setup::SOUNDFILES);
  char* soundlist = nullptr;
  const int16_t count = setup::GETSOUNDFILES(setup::SOUNDFILES, &soundlist, setup::BASEADDR,
                                             setup::IRQ, setup::OTHER);
  // A list is expected even when no driver is found, as in the case with an empty directory.
  EXPECT_NE(soundlist, nullptr);
  std::vector<Entry> entries;
  for (int16_t i = 0; i < count; ++i) {
    const char* text = soundlist + setup::kDescriptionBytes * i;
    // Each description has a slot of kDescriptionBytes, and its last byte must be a terminator, so
    // even a description that fills the slot ends within it.
    EXPECT_EQ(text[setup::kDescriptionBytes - 1], '\0') << "entry " << i;
    entries.push_back({setup::SOUNDFILES[i], text, static_cast<uint16_t>(setup::BASEADDR[i]),
                       static_cast<uint16_t>(setup::IRQ[i]),
                       static_cast<uint16_t>(setup::OTHER[i])});
  }
  // The entries already hold their own string copies, so the list is freed before they are
  // returned.
  platform::dos::FREE(soundlist);
  return entries;
}

// The names in the order the directory search returns them.
std::vector<std::string> search_order() {
  std::vector<std::string> names;
  platform::dos::ffblk fb;
  for (int16_t r = platform::dos::FINDFIRST("*.COM", &fb, 0); r == 0;
       r = platform::dos::FINDNEXT(&fb)) {
    names.emplace_back(fb.ff_name);
  }
  return names;
}

// The count includes the descriptor this opendir holds and the directory's own entries; these are
// the same each time, so only a descriptor left open changes the difference between two counts.
int open_descriptors() {
  int count = 0;
  DIR* fds = ::opendir("/proc/self/fd");
  while (::readdir(fds) != nullptr) ++count;
  ::closedir(fds);
  return count;
}

struct CatalogueCase {
  const char* title;
  std::vector<Driver> drivers;
  std::vector<Entry> expected;
};

// gtest then prints only a failing case's title, not the raw bytes of the struct.
void PrintTo(const CatalogueCase& c, std::ostream* out) { *out << c.title; }

class CatalogueTable : public HeadlessTest, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(CatalogueTable, ListsTheDriversInDescriptionOrder) {
  for (const Driver& d : GetParam().drivers) make_driver(d);
  EXPECT_EQ(build_catalogue(), GetParam().expected);
}

// Exactly 40 characters, compared whole, so a catalogue that cut the description would fail the
// length case.
const std::string k40 = "Forty characters of description text, ok";

// The bytes case shows descriptions ordered byte by byte, with bytes read as unsigned and a prefix
// first: "" < "Ab" < "Abc" < "Abc\tdef" < "abc" < "\x80Card"; in the words case 0x8000 and 0x7FFF
// show both sides of the sign bit come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Directories, CatalogueTable,
    ::testing::Values(CatalogueCase{"words",
                                    {{"SB.COM", "Card", {0x0220, 0x000D, 0x001A}},
                                     {"SPKR.COM", "Speaker", kNone},
                                     {"ALL.COM", "Everything", {0x8000, 0x0000, 0x7FFF}}},
                                    {{"SB.COM", "Card", 0x0220, 0x000D, 0x001A},
                                     {"ALL.COM", "Everything", 0x8000, 0x0000, 0x7FFF},
                                     {"SPKR.COM", "Speaker", 0xFFFF, 0xFFFF, 0xFFFF}}},
                      CatalogueCase{"bytes",
                                    {{"LOWER.COM", "abc", kNone},
                                     {"UPPER.COM", "Abc", kNone},
                                     {"PREFIX.COM", "Ab", kNone},
                                     {"EMPTY.COM", "", kNone},
                                     {"HIGH.COM",
                                      "\x80"
                                      "Card",
                                      kNone},
                                     {"TAB.COM", "Abc\tdef", kNone}},
                                    {{"EMPTY.COM", "", 0xFFFF, 0xFFFF, 0xFFFF},
                                     {"PREFIX.COM", "Ab", 0xFFFF, 0xFFFF, 0xFFFF},
                                     {"UPPER.COM", "Abc", 0xFFFF, 0xFFFF, 0xFFFF},
                                     {"TAB.COM", "Abc\tdef", 0xFFFF, 0xFFFF, 0xFFFF},
                                     {"LOWER.COM", "abc", 0xFFFF, 0xFFFF, 0xFFFF},
                                     {"HIGH.COM",
                                      "\x80"
                                      "Card",
                                      0xFFFF, 0xFFFF, 0xFFFF}}},
                      CatalogueCase{"length",
                                    {{"FULL.COM", k40, {0x0388, 0xFFFF, 0xFFFF}},
                                     {"BLANKS.COM", "Trailing  ", kNone}},
                                    {{"FULL.COM", k40, 0x0388, 0xFFFF, 0xFFFF},
                                     {"BLANKS.COM", "Trailing  ", 0xFFFF, 0xFFFF, 0xFFFF}}},
                      CatalogueCase{"installed",
                                    {{"SB.COM", "Card", {0x0220, 0x0005, 0xFFFF}},
                                     {setup::kInstalledName, "Card", {0x0220, 0x0005, 0xFFFF}}},
                                    {{"SB.COM", "Card", 0x0220, 0x0005, 0xFFFF}}},
                      CatalogueCase{"lower-case names",
                                    {{"gus.com", "Wave", kNone}},
                                    {{"GUS.COM", "Wave", 0xFFFF, 0xFFFF, 0xFFFF}}},
                      CatalogueCase{"nothing", {}, {}}),
    [](const ::testing::TestParamInfo<CatalogueCase>& info) {
      // gtest parameter names allow only letters, digits and underscores, so "lower-case names"
      // becomes "lower_case_names".
      std::string name;
      for (char c : std::string(info.param.title)) name += std::isalnum(c) ? c : '_';
      return name;
    });

class Catalogue : public HeadlessTest {};

TEST_F(Catalogue, PassesOverEverythingThatIsNotAWholeDriverAndClosesIt) {
  make_driver({"GOOD.COM", "Good", {0x0220, 0xFFFF, 0xFFFF}});
  const std::string image = tools::driver_image("Cut", {0x0220, 0x0005, 0x0001});
  write_file("EMPTY.COM", "");
  write_file("EIGHT.COM", image.substr(0, 8));
  write_file("NINE.COM", image.substr(0, 9));      // signature, nothing after it
  write_file("HEADER.COM", image.substr(0, 267));  // one byte short of the words
  write_file("NOSIG.COM", std::string(400, 'T'));
  write_file("CASE.COM", "\xE9\x09\x01tonark" + std::string(300, '\0'));
  // A whole driver but for one signature byte: the first, or the last.
  std::string near_miss = image;
  near_miss[setup::kSignatureOffset] = 'X';
  write_file("FIRST.COM", near_miss);
  near_miss = image;
  near_miss[setup::kSignatureOffset + 5] = 'X';  // "TONARX"
  write_file("LAST.COM", near_miss);
  write_file("LONGERNAME.COM", image);  // not an 8.3 name
  // A directory, a FIFO and a bound Unix socket, each with a driver-like name, must all be passed
  // over; bind is what creates the socket's file.
  ASSERT_EQ(::mkdir("FOLDER.COM", 0755), 0);
  ASSERT_EQ(::mkfifo("PIPE.COM", 0644), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "SOCKET.COM");
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  write_file("HIDDEN.COM", image);
  ASSERT_EQ(::chmod("HIDDEN.COM", 0), 0);  // unreadable for everyone but root

  // The socket is opened before the first count and closed after the second, so it sits in both
  // counts and cancels out.
  const int before = open_descriptors();
  const std::vector<Entry> entries = build_catalogue();
  EXPECT_EQ(open_descriptors(), before);
  ::close(sock);

  std::vector<Entry> expected{{"GOOD.COM", "Good", 0x0220, 0xFFFF, 0xFFFF}};
  // Mode 0 does not stop root from reading, so as root HIDDEN.COM is a whole driver; its
  // description "Cut" sorts before "Good", so it comes first.
  if (::geteuid() == 0) expected.insert(expected.begin(), {"HIDDEN.COM", "Cut", 0x0220, 5, 1});
  EXPECT_EQ(entries, expected);
}

TEST_F(Catalogue, PassesOverAFileItCannotOpen) {
  make_driver({"GOOD.COM", "Good", kNone});
  make_driver({"LOCKED.COM", "Locked", kNone});
  ASSERT_EQ(::chmod("LOCKED.COM", 0), 0);
  const std::vector<Entry> expected{{"GOOD.COM", "Good", 0xFFFF, 0xFFFF, 0xFFFF}};
  if (::geteuid() != 0) {
    EXPECT_EQ(build_catalogue(), expected);
    return;
  }
  // Root reads any file: the catalogue is built as an ordinary user instead.
  ASSERT_EQ(::chmod(".", 0777), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    // The group is dropped before the user, since a process that is no longer root may not change
    // its group; exit code 2 tells a failed drop apart from a wrong catalogue (1).
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(build_catalogue() == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(Catalogue, EqualDescriptionsEndInTheOrderTheExchangesLeave) {
  // Given three drivers X, Y, Z in directory order, X and Y equal, Z smaller
  for (const char* name : {"ONE.COM", "TWO.COM", "THREE.COM"}) make_driver({name, "tmp", kNone});
  // The files are first made with a throwaway description to learn the directory order, then
  // rewritten in place; the second search_order check makes sure the rewrite did not change that
  // order.
  const std::vector<std::string> order = search_order();
  ASSERT_EQ(order.size(), 3u);
  // The base words 1, 2 and 3 tell the drivers apart, since two of them share a description.
  make_driver({order[0], "Same", {1, 0xFFFF, 0xFFFF}});
  make_driver({order[1], "Same", {2, 0xFFFF, 0xFFFF}});
  make_driver({order[2], "Less", {3, 0xFFFF, 0xFFFF}});
  ASSERT_EQ(search_order(), order);

  // When the catalogue is built, then the order is Z, Y, X
  const std::vector<Entry> expected{{order[2], "Less", 3, 0xFFFF, 0xFFFF},
                                    {order[1], "Same", 2, 0xFFFF, 0xFFFF},
                                    {order[0], "Same", 1, 0xFFFF, 0xFFFF}};
  EXPECT_EQ(build_catalogue(), expected);

  // And when all three are equal, none is ever exchanged: directory order
  for (const std::string& name : order) make_driver({name, "Same", kNone});
  std::vector<Entry> unmoved;
  for (const std::string& name : order) unmoved.push_back({name, "Same", 0xFFFF, 0xFFFF, 0xFFFF});
  EXPECT_EQ(build_catalogue(), unmoved);
}

TEST_F(Catalogue, StoresAtMostAHundredDriversAndIgnoresTheRest) {
  for (int n = 0; n < 150; ++n) {
    char name[16];
    char description[16];
    std::snprintf(name, sizeof name, "D%03d.COM", n);
    // Descriptions run opposite to the names: D000 gets "Driver 149" and D149 "Driver 000", so
    // sorting by description reverses the name order, and base keeps n for checking.
    std::snprintf(description, sizeof description, "Driver %03d", 149 - n);
    make_driver({name, description, {static_cast<uint16_t>(n), 0xFFFF, 0xFFFF}});
  }
  // The hundred the directory search gives first are the ones kept.
  std::vector<std::string> first = search_order();
  first.resize(100);
  const int before = open_descriptors();
  const std::vector<Entry> entries = build_catalogue();
  EXPECT_EQ(open_descriptors(), before);

  ASSERT_EQ(entries.size(), 100u);
  std::vector<std::string> names;
  for (size_t i = 0; i < entries.size(); ++i) {
    // The three digits of a name such as "D007.COM" give n = 7.
    const int n = std::stoi(entries[i].name.substr(1, 3));
    EXPECT_EQ(entries[i].base, n);
    // Adding 1000 and dropping the first digit pads to three digits: n = 7 gives 1142, so "Driver
    // 142".
    EXPECT_EQ(entries[i].description, "Driver " + std::to_string(1000 + 149 - n).substr(1));
    if (i > 0) {
      EXPECT_LT(entries[i - 1].description, entries[i].description);
    }
    names.push_back(entries[i].name);
  }
  // The kept entries are in description order, so both lists are sorted and compared as sets of
  // names.
  std::sort(names.begin(), names.end());
  std::sort(first.begin(), first.end());
  EXPECT_EQ(names, first);
}

TEST_F(Catalogue, ChangesNoFile) {
  make_driver({"SB.COM", "Card", {0x0220, 0x0005, 0xFFFF}});
  write_file(setup::kInstalledName, "installed");
  write_file("NOSIG.COM", std::string(300, 'x'));
  struct stat before[3];
  const char* names[3] = {"SB.COM", setup::kInstalledName, "NOSIG.COM"};
  // Size and modification time to the nanosecond are kept for each file, so even a rewrite with
  // the same bytes would show.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(::stat(names[i], &before[i]), 0);
  build_catalogue();
  for (int i = 0; i < 3; ++i) {
    struct stat after;
    ASSERT_EQ(::stat(names[i], &after), 0);
    EXPECT_EQ(after.st_size, before[i].st_size) << names[i];
    EXPECT_EQ(after.st_mtim.tv_sec, before[i].st_mtim.tv_sec) << names[i];
    EXPECT_EQ(after.st_mtim.tv_nsec, before[i].st_mtim.tv_nsec) << names[i];
  }
  EXPECT_EQ(read_file(setup::kInstalledName), "installed");
}

// A header access that fails while the catalogue is built: the file is
// passed over unless the user retries the disk error and the retry works;
// the words are never shifted and no file is written.
namespace dos = platform::dos;
using host::files::Call;

// Each driver's header is read in three parts, each a seek and a read, in
// this order: the signature, the description, the three words.
enum class HeaderPart { kSignature, kDescription, kWords };
// Each driver has one access of each call type per part, so a count of drivers and parts gives how
// many accesses of that type come before a chosen one.
constexpr int kHeaderParts = 3;

enum class Answer {
  kOrdinary,  // not a disk error: no dialog
  kIgnored,   // a disk error answered "ignore" without a dialog
  kRetried,   // a disk error: the dialog, and R, after which the call works
};

// One case of the table: which call fails, during which part of which driver's header, with which
// errno, and how the error is answered.
struct HeaderFault {
  Call call;
  HeaderPart part;
  int driver;  // in the order of the directory search
  int error;
  Answer answer;
};

std::string describe(const HeaderFault& f) {
  static const char* const kParts[] = {"signature", "description", "words"};
  static const char* const kAnswers[] = {"ordinary error", "ignored disk error",
                                         "retried disk error"};
  // Only seeks and reads are used in the table, so any other call is named a read.
  return std::string(f.call == Call::kSeek ? "seek" : "read") + " of the " +
         kParts[static_cast<int>(f.part)] + " of driver " + std::to_string(f.driver) + ", " +
         kAnswers[static_cast<int>(f.answer)] + " (errno " + std::to_string(f.error) + ")";
}

// Two calls, three parts, two drivers and three answers give 36 cases, plus a last one.
std::vector<HeaderFault> header_faults() {
  std::vector<HeaderFault> faults;
  for (Call call : {Call::kSeek, Call::kRead}) {
    for (HeaderPart part : {HeaderPart::kSignature, HeaderPart::kDescription, HeaderPart::kWords}) {
      for (int driver : {0, 1}) {
        faults.push_back({call, part, driver, EBADF, Answer::kOrdinary});
        faults.push_back({call, part, driver, EIO, Answer::kIgnored});
        faults.push_back({call, part, driver, EIO, Answer::kRetried});
      }
    }
  }
  // An ordinary error on the words of the third and last driver in search order.
  faults.push_back({Call::kRead, HeaderPart::kWords, 2, ENOMEM, Answer::kOrdinary});
  return faults;
}

class CatalogueFaults : public HeadlessTest {
 protected:
  // Everything a case sets is undone before the base teardown, so a case that stops on a failed
  // assertion leaves no failure, hook, vector or flag to later tests.
  void TearDown() override {
    host::files::clear_injected_failures();
    host::headless::on_key(nullptr);
    dos::SETVECT(dos::kCriticalErrorVector, nullptr);
    setup::SPECIALCRITERROR = 0;
    HeadlessTest::TearDown();
  }
};

TEST_F(CatalogueFaults, ListsExactlyTheDriversWhoseHeadersWereReadWhole) {
  // Given three drivers with every word set, so a shifted word would show
  const std::vector<Driver> drivers = {{"ALPHA.COM", "Alpha", {0x0220, 0x0005, 0x0001}},
                                       {"BETA.COM", "Beta", {0x0330, 0x0007, 0x0002}},
                                       {"GAMMA.COM", "Gamma", {0x0240, 0x000A, 0x0003}}};
  for (const Driver& d : drivers) make_driver(d);
  const std::vector<std::string> order = search_order();
  ASSERT_EQ(order.size(), drivers.size());
  std::vector<std::string> before;
  for (const std::string& name : order) before.push_back(read_file(name));
  // The critical-error handler stays installed for every case; each case only changes how its
  // error is answered.
  dos::SETVECT(dos::kCriticalErrorVector, setup::CRITICAL_ERROR);

  for (const HeaderFault& f : header_faults()) {
    SCOPED_TRACE(describe(f));
    int dialogs = 0;
    // The hook checks row 11 whenever a key is about to be taken; only a retried case scripts a
    // key, so in other cases a request for a key exhausts the script and aborts the test process.
    host::headless::on_key([&](int) {
      if (row(11, 29, 53) == "A disk error has occured!") ++dialogs;
    });
    // The flag is 1 only for the ignored case, so a disk error there is answered without showing
    // the dialog.
    setup::SPECIALCRITERROR = f.answer == Answer::kIgnored ? 1 : 0;
    if (f.answer == Answer::kRetried) host::headless::push_keys({'r'});
    // When the accesses of the drivers before it and of the parts before it
    // have gone through, the chosen one fails once
    const int skip = f.driver * kHeaderParts + static_cast<int>(f.part);
    // For example, a read of driver 1's description lets 1 * 3 + 1 = 4 reads through, then fails
    // once.
    host::files::inject_failure(f.call, f.error, 1, skip);

    const std::vector<Entry> entries = build_catalogue();
    // Cleared at once, so the file checks below and the next case meet no leftover failure.
    host::files::clear_injected_failures();

    // Then the catalogue holds every driver whose header was read whole,
    // with its own words, and no other
    std::vector<Entry> expected;
    for (const Driver& d : drivers) {
      // A retried access works the second time, so in a retried case all three drivers are
      // expected.
      const bool failed = d.name == order[f.driver] && f.answer != Answer::kRetried;
      if (!failed)
        expected.push_back({d.name, d.description, d.words.base, d.words.irq, d.words.other});
    }
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(dialogs, f.answer == Answer::kRetried ? 1 : 0);
    // Zero shows that the one scripted 'r' was taken in a retried case and that nothing was queued
    // for the other cases.
    EXPECT_EQ(host::headless::keys_left(), 0);
    // The driver files are compared with the copies taken before the loop, after every case.
    for (size_t n = 0; n < order.size(); ++n) EXPECT_EQ(read_file(order[n]), before[n]) << order[n];
  }
}

}  // namespace
