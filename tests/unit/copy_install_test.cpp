// Installing a driver: byte-for-byte copies of every size class of the
// transfer buffer, the date and time carried over, patterns and directories,
// and failures that leave the previous AUDIOSEL.COM as it was and tell the
// user on standard error.
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "copy/copy.h"
#include "copy/farread.h"
#include "platform/dos_services.h"
#include "platform/host/files/files.h"
#include "platform/host/process.h"
#include "tests/support/headless_test.h"

namespace {

namespace fs = std::filesystem;
using tonark::testing::HeadlessTest;

// Size of the transfer buffer the copy reads in; the size cases below are built around it, and
// each read in CopiesEveryByte asks for exactly this many bytes.
constexpr int kBuffer = 0xFE00;
constexpr time_t kStamp = 1600000000;  // an even second, as DOS keeps it
// User and group id the child switches to in become_nobody and gives AUDIOSEL.COM in the
// ordinary-user case, so that permission bits apply.
constexpr uid_t kNobody = 65534;

// Bytes vary with both position and seed, so a copy that drops, repeats or shifts a block shows as
// a mismatch, and the two seeds used for source and old destination never agree at offset 0. For
// example, seed 7 gives 7, 138, 18 for the first three bytes, since (2 * 131 + 7) % 251 is 18.
std::string pattern_bytes(size_t size, int seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed) % 251);
  return bytes;
}

// Sets both the access and modification time to the same whole second; AT_SYMLINK_NOFOLLOW means a
// link's own times are set, not its target's.
void set_mtime(const std::string& name, time_t when) {
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Uses lstat, so a link reports its own time. Only whole seconds are compared, and a failed lstat
// leaves the zeroed stat and gives 0.
time_t mtime(const std::string& name) {
  struct stat st {};
  EXPECT_EQ(::lstat(name.c_str(), &st), 0) << name;
  return st.st_mtim.tv_sec;
}

// Names in `dir` as a sorted set, directories included; the iterator skips "." and "..", so
// comparing two snapshots shows exactly what was added or removed.
std::set<std::string> entries(const std::string& dir = ".") {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The user's files under names like the program's temporary ones (and
// the one DOSBox's "unique" file always gets) are never taken or removed.
const char* const kUsersTemporaryLookingFiles[] = {"TNK00000.TMP", "TNK99999.TMP", "NWLRBBMQ"};

// Collects names in the order the DOS find services return them, for as long as each call returns
// 0. Tests use it to learn which match a pattern copy handles last, since that order need not be
// alphabetical.
std::vector<std::string> search_order(const char* pattern) {
  std::vector<std::string> names;
  platform::dos::ffblk fb;
  for (int16_t r = platform::dos::FINDFIRST(pattern, &fb, 0); r == 0;
       r = platform::dos::FINDNEXT(&fb)) {
    names.emplace_back(fb.ff_name);
  }
  return names;
}

struct ChildResult {
  int status;
  std::string err;
};

// Runs `body` in a child process that ends as the program does after MAIN,
// so what it reports reaches standard error and the exit status.
ChildResult in_child(const std::function<void()>& body) {
  int pipefd[2];
  EXPECT_EQ(::pipe(pipefd), 0);
  // Flushes stdio first, so output buffered before the fork is not written a second time by the
  // child.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  // In the child, standard error is the pipe's write end; finish() ends the process, so `body`
  // never returns into the test.
  if (pid == 0) {
    ::close(pipefd[0]);
    ::dup2(pipefd[1], STDERR_FILENO);
    body();
    host::process::finish();
  }
  ::close(pipefd[1]);
  // The parent has closed its write end, so read returns 0 once the child exits and its copy of
  // the write end closes; otherwise the loop would block.
  std::string err;
  char chunk[512];
  for (ssize_t n; (n = ::read(pipefd[0], chunk, sizeof chunk)) > 0;) err.append(chunk, n);
  ::close(pipefd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal is reported as 128 plus the signal number, which keeps it distinct
  // from the exit status 1 that the failure cases expect.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), err};
}

// An ordinary user, for whom permissions count (root passes them all).
void become_nobody() {
  // An effective uid other than 0 is already an ordinary user, so nothing changes.
  if (::geteuid() != 0) return;
  // Groups and gid are dropped before the uid, because once the uid is no longer root those calls
  // are refused. Any failure exits with 99, which fails the status check instead of letting a root
  // child pass a permission case.
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(99);
}

class Install : public HeadlessTest {};

// A source size and the byte counts its reads give, in order: whole
// buffers, the rest, then the one empty read that ends the copy.
struct SizeCase {
  // Length of SRC.COM in bytes.
  size_t size;
  // Expected byte counts of the reads, and also of the writes, which must match them one for one.
  std::vector<uint16_t> reads;
};

// Lets googletest print the parameter as its size in failure messages.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.size << " bytes"; }

class CopySizes : public HeadlessTest, public ::testing::WithParamInterface<SizeCase> {
 protected:
  // Turns recording off even if the test stops early, so the host is not left pointing at the
  // test's vector after that vector is gone.
  void TearDown() override {
    host::files::record_transfers(nullptr);
    HeadlessTest::TearDown();
  }
};

TEST_P(CopySizes, CopiesEveryByteAndTheDateAndTimeInWholeBuffers) {
  // Seed 7 against the old destination's seed 1, so leftover old bytes cannot pass for the new
  // ones.
  const std::string bytes = pattern_bytes(GetParam().size, 7);
  write_file("SRC.COM", bytes);
  set_mtime("SRC.COM", kStamp);
  write_file("AUDIOSEL.COM", pattern_bytes(3 * kBuffer, 1));  // longer: must not leave a tail
  std::vector<host::files::Transfer> transfers;
  host::files::record_transfers(&transfers);

  EXPECT_EQ(install::FILECOPY("SRC.COM", "AUDIOSEL.COM"), 0);
  // Stops recording before anything else touches files, so only the copy's own transfers are
  // checked.
  host::files::record_transfers(nullptr);
  // Compared with EXPECT_TRUE, so a mismatch does not print strings of tens of thousands of bytes.
  EXPECT_TRUE(read_file("AUDIOSEL.COM") == bytes);
  EXPECT_EQ(mtime("AUDIOSEL.COM"), kStamp);
  // Exactly these two names: no temporary file is left after a successful copy.
  EXPECT_EQ(entries(), (std::set<std::string>{"SRC.COM", "AUDIOSEL.COM"}));
  EXPECT_FALSE(host::process::failure_reported());

  // Every read asks for a whole buffer; every read's bytes are written as
  // they came, the empty one included.
  std::vector<uint16_t> reads, asked, writes;
  // Splits the record by direction. For example, kBuffer + 1 bytes gives reads {kBuffer, 1, 0},
  // asks {kBuffer, kBuffer, kBuffer} and writes {kBuffer, 1, 0}, the final write being the empty
  // one.
  for (const host::files::Transfer& t : transfers) {
    (t.write ? writes : reads).push_back(t.moved);
    if (!t.write) asked.push_back(t.asked);
  }
  EXPECT_EQ(reads, GetParam().reads);
  EXPECT_EQ(asked, std::vector<uint16_t>(GetParam().reads.size(), kBuffer));
  EXPECT_EQ(writes, GetParam().reads);
}

// Sizes straddle the buffer boundary: empty, one byte, one short of a buffer, exactly one buffer,
// one over, and three buffers plus 17. The name generator turns each into a name such as
// "65025_bytes".
INSTANTIATE_TEST_SUITE_P(
    Sizes, CopySizes,
    ::testing::Values(SizeCase{0, {0}}, SizeCase{1, {1, 0}},
                      SizeCase{kBuffer - 1, {kBuffer - 1, 0}}, SizeCase{kBuffer, {kBuffer, 0}},
                      SizeCase{kBuffer + 1, {kBuffer, 1, 0}},
                      SizeCase{3 * kBuffer + 17, {kBuffer, kBuffer, kBuffer, 17, 0}}),
    [](const auto& info) { return std::to_string(info.param.size) + "_bytes"; });

// Every match is copied onto the same destination in turn, so OUT.BIN ends up holding the last
// file found. D.COM is there to show that the pattern filters by extension.
TEST_F(Install, PatternCopiesEachMatchOntoTheNamedDestination) {
  write_file("A.DRV", "first");
  write_file("B.DRV", "second one");
  write_file("C.DRV", "third");
  write_file("D.COM", "not matched");
  const std::vector<std::string> order = search_order("*.DRV");
  ASSERT_EQ(order.size(), 3u);

  install::COPY("*.DRV", "OUT.BIN");
  EXPECT_EQ(read_file("OUT.BIN"), read_file(order.back()));
  // The four sources plus OUT.BIN: nothing else is created and no temporary file remains.
  EXPECT_EQ(entries().size(), 5u);
}

TEST_F(Install, DestinationDirectoryKeepsEachFileItsOwnName) {
  ASSERT_TRUE(fs::create_directory("SUB"));
  write_file("A.DRV", "first");
  write_file("B.DRV", "second");
  set_mtime("B.DRV", kStamp);

  // A trailing backslash names a directory, so each file is written under its own name inside SUB,
  // with its date kept.
  install::COPY("*.DRV", "SUB\\");
  EXPECT_EQ(entries("SUB"), (std::set<std::string>{"A.DRV", "B.DRV"}));
  EXPECT_EQ(read_file("SUB/A.DRV"), "first");
  EXPECT_EQ(read_file("SUB/B.DRV"), "second");
  EXPECT_EQ(mtime("SUB/B.DRV"), kStamp);
}

TEST_F(Install, SourceInADirectoryIsReadFromThere) {
  ASSERT_TRUE(fs::create_directory("SUB"));
  write_file("SUB/X.COM", "from the subdirectory");
  // A file of the same name in the current directory with different content shows that the
  // source's directory part is used.
  write_file("X.COM", "from here");

  install::COPY("SUB\\X.COM", "AUDIOSEL.COM");
  EXPECT_EQ(read_file("AUDIOSEL.COM"), "from the subdirectory");
}

TEST_F(Install, LinkNamedAudioselIsReplacedAndItsTargetLeftAlone) {
  write_file("SB.COM", "driver bytes");
  write_file("target.bin", "TARGET");
  // AUDIOSEL.COM is a symbolic link to target.bin.
  ASSERT_EQ(::symlink("target.bin", "AUDIOSEL.COM"), 0);

  // The name is replaced by a regular file rather than written through, so the link's target keeps
  // its content.
  install::COPY("SB.COM", "AUDIOSEL.COM");
  EXPECT_FALSE(fs::is_symlink("AUDIOSEL.COM"));
  EXPECT_EQ(read_file("AUDIOSEL.COM"), "driver bytes");
  EXPECT_EQ(read_file("target.bin"), "TARGET");
}

TEST_F(Install, UsersFilesNamedAsTemporaryOnesStayAsTheyWere) {
  write_file("SB.COM", "driver bytes");
  write_file("AUDIOSEL.COM", "OLD");
  // Each file holds its own name as content, so any overwrite is detected.
  for (const char* name : kUsersTemporaryLookingFiles) write_file(name, name);
  const std::set<std::string> before = entries();

  install::COPY("SB.COM", "AUDIOSEL.COM");
  EXPECT_EQ(read_file("AUDIOSEL.COM"), "driver bytes");
  EXPECT_EQ(entries(), before);
  for (const char* name : kUsersTemporaryLookingFiles) EXPECT_EQ(read_file(name), name);
}

// An existing name that differs only in case counts as the same file: it is replaced, leaving two
// entries, and a search for AUDIOSEL.COM finds one.
TEST_F(Install, ExistingFileOfAnotherCaseIsReplacedNotDoubled) {
  write_file("SB.COM", "driver bytes");
  write_file("audiosel.com", "OLD");
  install::COPY("SB.COM", "AUDIOSEL.COM");
  EXPECT_EQ(entries().size(), 2u);
  EXPECT_EQ(search_order("AUDIOSEL.COM").size(), 1u);
}

// One way the install can fail, with the exact line it must print.
struct FailureCase {
  // Used for printing and as the test name.
  const char* title;
  std::function<void()> prepare;   // in the test, before the copy
  std::function<void()> in_child;  // in the child, just before the copy
  const char* line;                // what standard error says
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.title; }

class InstallFailure : public HeadlessTest, public ::testing::WithParamInterface<FailureCase> {};

// st_mode holds the type bits as well as the permissions, so comparing it also shows that the
// entry's type has not changed.
mode_t mode_of(const std::string& name) {
  struct stat st {};
  EXPECT_EQ(::lstat(name.c_str(), &st), 0) << name;
  return st.st_mode;
}

// Whatever fails, the previous AUDIOSEL.COM stays as it was, no temporary
// file is left (already when the copy returns, not only after the exit
// clean-up), one line names the file and the reason, and the status is 1.
TEST_P(InstallFailure, KeepsThePreviousDriverAndReportsIt) {
  // 5000 bytes, more than the 1000-byte file size limit of the full_disk case.
  write_file("SB.COM", pattern_bytes(5000, 3));
  write_file("AUDIOSEL.COM", "OLD");
  set_mtime("AUDIOSEL.COM", kStamp);
  for (const char* name : kUsersTemporaryLookingFiles) write_file(name, name);
  // Runs before the snapshots, so `before` and `mode_before` already include what the case
  // changed, such as a removed source or a directory.
  GetParam().prepare();
  const std::set<std::string> before = entries();
  const mode_t mode_before = mode_of("AUDIOSEL.COM");

  // The copy runs in a child because a failure ends the process with status 1.
  const ChildResult result = in_child([&] {
    GetParam().in_child();
    install::COPY("SB.COM", "AUDIOSEL.COM");
    // Checked inside the child, before the exit, so a temporary file that only the exit clean-up
    // would remove still shows up as an extra stderr line and fails the comparison.
    for (const std::string& name : entries()) {
      if (before.count(name) == 0) std::fprintf(stderr, "left behind: %s\n", name.c_str());
    }
  });
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, std::string(GetParam().line) + "\n");
  EXPECT_EQ(entries(), before);
  for (const char* name : kUsersTemporaryLookingFiles) EXPECT_EQ(read_file(name), name);
  EXPECT_EQ(mode_of("AUDIOSEL.COM"), mode_before);
  // Only the destination_is_a_directory case leaves something other than a regular file; there,
  // the file inside the directory must survive.
  if (fs::is_regular_file("AUDIOSEL.COM")) {
    EXPECT_EQ(read_file("AUDIOSEL.COM"), "OLD");
    EXPECT_EQ(mtime("AUDIOSEL.COM"), kStamp);
  } else {
    EXPECT_EQ(read_file("AUDIOSEL.COM/KEEP"), "kept");
  }
}

void nothing() {}
// Opens the test directory to everyone, so a child running as the ordinary user can enter it, read
// it and create in it; the only refusal left is the one the case sets up.
void open_to_all() { fs::permissions(".", fs::perms::all); }

INSTANTIATE_TEST_SUITE_P(
    Failures, InstallFailure,
    ::testing::Values(
        FailureCase{"full_disk", nothing,
                    [] {
                      // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error
                      // instead of killing the child. Only the soft limit is lowered, to 1000
                      // bytes, below the 5000-byte source.
                      std::signal(SIGXFSZ, SIG_IGN);
                      rlimit limit{};
                      ::getrlimit(RLIMIT_FSIZE, &limit);
                      limit.rlim_cur = 1000;
                      ::setrlimit(RLIMIT_FSIZE, &limit);
                    },
                    "Cannot install AUDIOSEL.COM: disk full"},
        FailureCase{"unreadable_source",
                    [] {
                      // The directory is open, but SB.COM has no permission bits, so only a
                      // non-root reader is refused.
                      open_to_all();
                      fs::permissions("SB.COM", fs::perms::none);
                    },
                    become_nobody,
                    "Cannot install AUDIOSEL.COM: cannot read SB.COM: access denied"},
        FailureCase{"unwritable_directory",
                    [] {
                      // AUDIOSEL.COM itself is writable by all, but others may not write in the
                      // directory, so the refusal comes from creating or renaming there.
                      open_to_all();
                      fs::permissions("AUDIOSEL.COM", fs::perms::all);
                      fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
                    },
                    become_nobody, "Cannot install AUDIOSEL.COM: access denied"},
        FailureCase{"read_error", nothing,
                    [] { host::files::inject_failure(host::files::Call::kRead, EIO, 1); },
                    "Cannot install AUDIOSEL.COM: cannot read SB.COM: read fault"},
        FailureCase{"write_error", nothing,
                    [] { host::files::inject_failure(host::files::Call::kWrite, EIO, 1); },
                    "Cannot install AUDIOSEL.COM: write fault"},
        FailureCase{"rename_refused", nothing,
                    [] { host::files::inject_failure(host::files::Call::kRename, EACCES, 1); },
                    "Cannot install AUDIOSEL.COM: access denied"},
        // The driver is there but cannot be looked at: the real reason.
        FailureCase{"source_stat_refused", nothing,
                    [] { host::files::inject_failure(host::files::Call::kStat, EACCES, 1); },
                    "Cannot install AUDIOSEL.COM: cannot read SB.COM: access denied"},
        FailureCase{"source_gone_before_enter", [] { fs::remove("SB.COM"); }, nothing,
                    "Cannot install AUDIOSEL.COM: cannot read SB.COM: file not found"},
        // DOS's read-only attribute: the file can be neither created over
        // nor deleted, whoever runs the program.
        FailureCase{"read_only_destination",
                    [] { fs::permissions("AUDIOSEL.COM", fs::perms::owner_read); }, nothing,
                    "Cannot install AUDIOSEL.COM: access denied"},
        FailureCase{"read_only_destination_for_an_ordinary_user",
                    [] {
                      // Directory open to all; the chown makes the file the ordinary user's own
                      // and fails harmlessly when not root. The file is then read-only for
                      // everyone, so only the read-only bits refuse it.
                      open_to_all();
                      (void)::chown("AUDIOSEL.COM", kNobody, kNobody);  // the user's own file
                      fs::permissions("AUDIOSEL.COM", fs::perms::owner_read |
                                                          fs::perms::group_read |
                                                          fs::perms::others_read);
                    },
                    become_nobody, "Cannot install AUDIOSEL.COM: access denied"},
        FailureCase{"flush_error", nothing,
                    [] { host::files::inject_failure(host::files::Call::kSync, EIO, 1); },
                    "Cannot install AUDIOSEL.COM: write fault"},
        FailureCase{"close_error", nothing,
                    [] { host::files::inject_failure(host::files::Call::kClose, EIO, 1); },
                    "Cannot install AUDIOSEL.COM: write fault"},
        FailureCase{"destination_is_a_directory",
                    [] {
                      fs::remove("AUDIOSEL.COM");
                      fs::create_directory("AUDIOSEL.COM");
                      std::ofstream("AUDIOSEL.COM/KEEP") << "kept";
                    },
                    nothing, "Cannot install AUDIOSEL.COM: access denied"}),
    [](const auto& info) { return std::string(info.param.title); });

// A read-only AUDIOSEL.COM is refused before the copy starts: the source is
// not read and no byte is written anywhere, not even to a temporary file.
TEST_F(Install, ReadOnlyDestinationFailsBeforeAnythingIsReadOrWritten) {
  write_file("SB.COM", pattern_bytes(5000, 3));
  write_file("AUDIOSEL.COM", "OLD");
  // Owner-read only, so the refusal holds even for root, as in read_only_destination.
  fs::permissions("AUDIOSEL.COM", fs::perms::owner_read);

  // Recording happens inside the child, since FILECOPY ends it with status 1; any recorded
  // transfer becomes an extra stderr line and fails the comparison.
  const ChildResult result = in_child([] {
    std::vector<host::files::Transfer> transfers;
    host::files::record_transfers(&transfers);
    install::FILECOPY("SB.COM", "AUDIOSEL.COM");
    host::files::record_transfers(nullptr);
    if (!transfers.empty()) std::fprintf(stderr, "%zu reads or writes\n", transfers.size());
  });
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Cannot install AUDIOSEL.COM: access denied\n");
  EXPECT_EQ(read_file("AUDIOSEL.COM"), "OLD");
  // Only the two original names: not even a temporary file was created.
  EXPECT_EQ(entries(), (std::set<std::string>{"SB.COM", "AUDIOSEL.COM"}));
}

// The run with no drivers asks for no file at all: nothing to report.
TEST_F(Install, EmptySourceNameCopiesNothingAndSaysNothing) {
  write_file("AUDIOSEL.COM", "OLD");
  set_mtime("AUDIOSEL.COM", kStamp);
  const ChildResult result = in_child([] { install::COPY("", "AUDIOSEL.COM"); });
  // Status 0 with no output, and the unchanged time shows that AUDIOSEL.COM was not even
  // rewritten.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(read_file("AUDIOSEL.COM"), "OLD");
  EXPECT_EQ(mtime("AUDIOSEL.COM"), kStamp);
  EXPECT_EQ(entries(), (std::set<std::string>{"AUDIOSEL.COM"}));
}

TEST_F(Install, FarReadAndWriteGiveCountsOrMinusOneWithTheDosError) {
  char buffer[16] = "0123456789";
  // Reset first, so the check sees the value set by this call and not one left from earlier.
  platform::dos::ERRNO = 0;
  // 999 serves as a handle that is not open: both error variables then hold the invalid-handle
  // code.
  EXPECT_EQ(install::_FARREAD(999, buffer, 10), -1);
  EXPECT_EQ(platform::dos::ERRNO, platform::dos::kErrorInvalidHandle);
  EXPECT_EQ(platform::dos::_DOSERRNO, platform::dos::kErrorInvalidHandle);
  platform::dos::ERRNO = 0;
  EXPECT_EQ(install::_FARWRITE(999, buffer, 10), -1);
  EXPECT_EQ(platform::dos::ERRNO, platform::dos::kErrorInvalidHandle);

  const int16_t out = platform::dos::_CREAT("NEW.BIN", 0);
  ASSERT_NE(out, -1);
  EXPECT_EQ(install::_FARWRITE(out, buffer, 10), 10);
  // A zero-length write returns 0, not -1.
  EXPECT_EQ(install::_FARWRITE(out, buffer, 0), 0);
  platform::dos::_CLOSE(out);
  const int16_t in = platform::dos::_OPEN("NEW.BIN", platform::dos::kOpenReadOnly);
  ASSERT_NE(in, -1);
  char back[16] = {};
  EXPECT_EQ(install::_FARREAD(in, back, 16), 10);
  // The second read is at end of file and returns 0.
  EXPECT_EQ(install::_FARREAD(in, back, 16), 0);
  platform::dos::_CLOSE(in);
  EXPECT_EQ(std::string(back, 10), "0123456789");
}

TEST_F(Install, ShortWriteOnAFullDiskIsMinusOneWithErrnoFFFF) {
  // Runs in a child so that the lowered file size limit and the ignored signal do not persist in
  // the test process. The 4096-byte limit is below the kBuffer-byte write, so the write stops
  // short; the child exits 0 only if that gives -1 with both ERRNO and _DOSERRNO at -1.
  const std::string bytes = pattern_bytes(kBuffer, 5);
  const ChildResult result = in_child([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int16_t out = platform::dos::_CREAT("FULL.BIN", 0);
    const int16_t written = install::_FARWRITE(out, bytes.data(), kBuffer);
    const bool right =
        written == -1 && platform::dos::ERRNO == -1 && platform::dos::_DOSERRNO == -1;
    ::_exit(right ? 0 : 3);
  });
  EXPECT_EQ(result.status, 0);
}

}  // namespace
