// DOS functions 3Fh and 40h through handles: counts moved, error codes, and a
// full disk that gives a short count, as on DOS.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/dos_services.h"
#include "tests/support/headless_test.h"

namespace {

namespace dos = platform::dos;

class DosHandle : public tonark::testing::HeadlessTest {};

TEST_F(DosHandle, ReadGivesWhatIsLeftThenNothing) {
  write_file("ten.bin", "0123456789");
  int16_t handle = dos::_OPEN("TEN.BIN", dos::kOpenReadOnly);
  ASSERT_GE(handle, 0);
  char buffer[100];
  int16_t error = -1;
  // READ_HANDLE returns the count of bytes moved and stores the DOS error code through its last
  // argument, 0 on success.
  EXPECT_EQ(dos::READ_HANDLE(handle, buffer, 4, &error), 4);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  // Asks for 100 bytes when only 6 remain: a short count with no error.
  EXPECT_EQ(dos::READ_HANDLE(handle, buffer, 100, &error), 6);
  EXPECT_EQ(std::string(buffer, 6), "456789");
  // Set back to -1 so the check proves the call itself stores 0 at end of file instead of leaving
  // the earlier value.
  error = -1;
  EXPECT_EQ(dos::READ_HANDLE(handle, buffer, 100, &error), 0);  // end of file
  EXPECT_EQ(error, 0);
  EXPECT_EQ(dos::WRITE_HANDLE(handle, "x", 1, &error), 0);  // opened for reading only
  EXPECT_EQ(error, dos::kErrorAccessDenied);
  EXPECT_EQ(dos::_CLOSE(handle), 0);
}

TEST_F(DosHandle, WriteMovesEveryByteAndAnEmptyWriteSetsTheEnd) {
  write_file("data.bin", "abcdefgh");
  int16_t handle = dos::_OPEN("DATA.BIN", 4);  // read and write
  ASSERT_GE(handle, 0);
  char buffer[3];
  int16_t error = -1;
  // After reading 3 bytes the position is 3, so the 2-byte write replaces "de" and the file reads
  // "abcXYfgh".
  ASSERT_EQ(dos::READ_HANDLE(handle, buffer, 3, &error), 3);
  EXPECT_EQ(dos::WRITE_HANDLE(handle, "XY", 2, &error), 2);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(read_file("data.bin"), "abcXYfgh");
  // A zero-length write moves nothing but cuts the file at the current position, 5, dropping
  // "fgh".
  EXPECT_EQ(dos::WRITE_HANDLE(handle, "", 0, &error), 0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(read_file("data.bin"), "abcXY");
  EXPECT_EQ(dos::_CLOSE(handle), 0);
}

TEST_F(DosHandle, RejectedHandlesGiveErrorSix) {
  write_file("data.bin", "abc");
  int16_t closed = dos::_OPEN("DATA.BIN", dos::kOpenReadOnly);
  ASSERT_GE(closed, 0);
  ASSERT_EQ(dos::_CLOSE(closed), 0);
  char buffer[4];
  // A handle already closed, a negative one and two far beyond any open handle: each read and
  // write moves 0 bytes and reports kErrorInvalidHandle.
  for (int16_t handle : {closed, int16_t(-1), int16_t(999), int16_t(30000)}) {
    int16_t error = 0;
    EXPECT_EQ(dos::READ_HANDLE(handle, buffer, 4, &error), 0) << handle;
    EXPECT_EQ(error, dos::kErrorInvalidHandle) << handle;
    EXPECT_EQ(dos::WRITE_HANDLE(handle, "x", 1, &error), 0) << handle;
    EXPECT_EQ(error, dos::kErrorInvalidHandle) << handle;
    // Cleared so the next check shows that _CLOSE itself set the code.
    dos::_DOSERRNO = 0;
    EXPECT_EQ(dos::_CLOSE(handle), -1) << handle;
    EXPECT_EQ(dos::_DOSERRNO, dos::kErrorInvalidHandle) << handle;
    dos::ftime stamp{};
    EXPECT_EQ(dos::GETFTIME(handle, &stamp), -1) << handle;
  }
  EXPECT_EQ(dos::_CLOSE(1), -1);  // standard output is not the program's to close
}

// Runs `body` in a child whose files may grow to `limit_bytes`, with the
// file-size signal ignored as the program ignores it; the child writes its
// findings to the pipe.
std::string in_limited_child(rlim_t limit_bytes, void (*body)(int out)) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    // With SIGXFSZ ignored, a write past the size limit fails and returns instead of ending the
    // child.
    std::signal(SIGXFSZ, SIG_IGN);
    // The soft and hard limits are both set, so the child cannot raise the limit again.
    struct rlimit limit = {limit_bytes, limit_bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    body(pipe_fds[1]);
    _exit(0);
  }
  ::close(pipe_fds[1]);
  // The parent closes its own write end first, so the read loop ends when the child's copy closes
  // at exit; otherwise read would wait forever.
  std::string findings;
  char chunk[256];
  ssize_t got;
  while ((got = ::read(pipe_fds[0], chunk, sizeof chunk)) > 0) findings.append(chunk, got);
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // An abnormal end, or any nonzero status such as 2 from a failed setrlimit, adds " child
  // failed", so the caller's string comparison fails.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) findings += " child failed";
  return findings;
}

// Writes two 4000-byte blocks to a file limited to 1000 bytes and sends back "count/error
// count/error close" as one line.
void write_past_limit(int out) {
  static char block[4000] = {};
  int16_t handle = dos::_CREAT("FULL.BIN", 0);
  int16_t first_error = -1;
  int16_t second_error = -1;
  uint16_t first = dos::WRITE_HANDLE(handle, block, sizeof block, &first_error);
  uint16_t second = dos::WRITE_HANDLE(handle, block, sizeof block, &second_error);
  int16_t closed = dos::_CLOSE(handle);
  std::string line = std::to_string(first) + "/" + std::to_string(first_error) + " " +
                     std::to_string(second) + "/" + std::to_string(second_error) + " " +
                     std::to_string(closed);
  (void)::write(out, line.data(), line.size());
}

TEST_F(DosHandle, FullDiskIsASuccessWithAShortCount) {
  // The first write stops at 1000 bytes with error 0, the second moves 0 bytes, again with error
  // 0, and the close succeeds.
  EXPECT_EQ(in_limited_child(1000, write_past_limit), "1000/0 0/0 0");
  EXPECT_EQ(read_file("FULL.BIN").size(), 1000u);
}

// Three items of 1000 bytes go into a file limited to 1500 bytes.
void stream_past_limit(int out) {
  static char block[3000] = {};
  dos::Stream* stream = dos::FOPEN("FULL.BIN", "wb");
  uint16_t items = dos::FWRITE(block, 1000, 3, stream);
  int16_t closed = dos::FCLOSE(stream);
  std::string line = std::to_string(items) + " " + std::to_string(closed);
  (void)::write(out, line.data(), line.size());
}

TEST_F(DosHandle, StreamCountsOnlyWholeItemsOnAFullDisk) {
  // 1500 bytes hold one whole item and half of the second, so FWRITE counts 1, and the close still
  // returns 0.
  EXPECT_EQ(in_limited_child(1500, stream_past_limit), "1 0");
}

}  // namespace
