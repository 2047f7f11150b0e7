// Disk errors: every file service offers them to the critical-error handler,
// which answers retry (the very call is made again), ignore (the call fails
// as an ordinary error) or terminate (the program ends).
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos_services.h"
#include "platform/host/files/files.h"
#include "platform/host/process.h"
#include "tests/support/headless_test.h"

namespace {

namespace dos = platform::dos;
using host::files::Call;

int handler_calls = 0;
uint8_t handler_answer = 0;

uint8_t counting_handler() {
  ++handler_calls;
  return handler_answer;
}

class DosDiskError : public tonark::testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    handler_calls = 0;
    handler_answer = 0;
    dos::SETVECT(dos::kCriticalErrorVector, counting_handler);
    write_file("data.bin", "0123456789");
  }
  void TearDown() override {
    host::files::clear_injected_failures();
    dos::SETVECT(dos::kCriticalErrorVector, nullptr);
    HeadlessTest::TearDown();
  }
};

// One file service: `run` makes the call that meets the failure of `call`
// and tells whether it succeeded; `effect` checks what it left behind.
struct Operation {
  const char* name;
  Call call;
  std::function<bool()> run;
};

int16_t open_data(int16_t access = 4) { return dos::_OPEN("DATA.BIN", access); }

std::vector<Operation> operations() {
  return {
      {"_OPEN", Call::kOpen, [] { return dos::_CLOSE(open_data()) == 0; }},
      {"_CREAT", Call::kOpen, [] { return dos::_CLOSE(dos::_CREAT("NEW.BIN", 0)) == 0; }},
      {"FOPEN", Call::kOpen,
       [] {
         dos::Stream* stream = dos::FOPEN("DATA.BIN", "r+b");
         return stream != nullptr && dos::FCLOSE(stream) == 0;
       }},
      {"READ_HANDLE", Call::kRead,
       [] {
         int16_t handle = open_data(), error = -1;
         char buffer[4];
         bool ok = dos::READ_HANDLE(handle, buffer, 4, &error) == 4 && error == 0;
         dos::_CLOSE(handle);
         return ok;
       }},
      {"WRITE_HANDLE", Call::kWrite,
       [] {
         int16_t handle = open_data(), error = -1;
         bool ok = dos::WRITE_HANDLE(handle, "AB", 2, &error) == 2 && error == 0;
         dos::_CLOSE(handle);
         return ok;
       }},
      // Looking a name up in its directory: the spelling given, then any
      // case. A plain name spelt as the file is opened without a lookup;
      // after a directory it is looked up.
      {"FOPEN of the exact name after a directory, looked up", Call::kDirectory,
       [] {
         dos::Stream* stream = dos::FOPEN(".\\data.bin", "rb");
         return stream != nullptr && dos::FCLOSE(stream) == 0;
       }},
      {"FOPEN of another case, looked up", Call::kDirectory,
       [] {
         dos::Stream* stream = dos::FOPEN("Data.Bin", "rb");
         return stream != nullptr && dos::FCLOSE(stream) == 0;
       }},
      {"FREAD", Call::kRead,
       [] {
         dos::Stream* stream = dos::FOPEN("DATA.BIN", "rb");
         char buffer[4];
         bool ok = dos::FREAD(buffer, 4, 1, stream) == 1;
         dos::FCLOSE(stream);
         return ok;
       }},
      {"FWRITE", Call::kWrite,
       [] {
         dos::Stream* stream = dos::FOPEN("DATA.BIN", "r+b");
         bool ok = dos::FWRITE("AB", 2, 1, stream) == 1;
         dos::FCLOSE(stream);
         return ok;
       }},
      {"FSEEK", Call::kSeek,
       [] {
         dos::Stream* stream = dos::FOPEN("DATA.BIN", "rb");
         bool ok = dos::FSEEK(stream, 3, 0) == 0;
         dos::FCLOSE(stream);
         return ok;
       }},
      {"GETFTIME", Call::kStat,
       [] {
         int16_t handle = open_data(dos::kOpenReadOnly);
         dos::ftime stamp{};
         bool ok = dos::GETFTIME(handle, &stamp) == 0;
         dos::_CLOSE(handle);
         return ok;
       }},
      {"SETFTIME", Call::kTime,
       [] {
         int16_t handle = open_data();
         dos::ftime stamp{};
         stamp.ft_day = 1;
         stamp.ft_month = 1;
         bool ok = dos::SETFTIME(handle, &stamp) == 0;
         dos::_CLOSE(handle);
         return ok;
       }},
      // A close first puts the written data on the disk: that step is the
      // one a disk error can be retried at.
      {"_CLOSE", Call::kSync,
       [] {
         int16_t handle = open_data(), error = -1;
         dos::WRITE_HANDLE(handle, "AB", 2, &error);
         return dos::_CLOSE(handle) == 0;
       }},
      {"FCLOSE", Call::kSync,
       [] {
         dos::Stream* stream = dos::FOPEN("DATA.BIN", "r+b");
         dos::FWRITE("AB", 2, 1, stream);
         return dos::FCLOSE(stream) == 0;
       }},
      {"FINDFIRST", Call::kDirectory,
       [] {
         dos::ffblk block;
         return dos::FINDFIRST("*.BIN", &block, 0) == 0;
       }},
      {"RENAME", Call::kRename, [] { return dos::RENAME("DATA.BIN", "MOVED.BIN") == 0; }},
      {"UNLINK", Call::kUnlink, [] { return dos::UNLINK("DATA.BIN") == 0; }},
      {"CHDIR", Call::kChdir, [] { return dos::CHDIR(".") == 0; }},
  };
}

TEST_F(DosDiskError, RetryRepeatsTheCallUntilItSucceeds) {
  for (const Operation& op : operations()) {
    write_file("data.bin", "0123456789");
    handler_calls = 0;
    handler_answer = 1;
    host::files::inject_failure(op.call, EIO, 2);
    EXPECT_TRUE(op.run()) << op.name;
    EXPECT_EQ(handler_calls, 2) << op.name;
  }
}

TEST_F(DosDiskError, IgnoreFailsTheCallAsAnOrdinaryError) {
  for (const Operation& op : operations()) {
    write_file("data.bin", "0123456789");
    handler_calls = 0;
    handler_answer = 0;
    host::files::inject_failure(op.call, EIO, 1);
    EXPECT_FALSE(op.run()) << op.name << " reported success";
    EXPECT_EQ(handler_calls, 1) << op.name;
    host::files::clear_injected_failures();
  }
}

TEST_F(DosDiskError, WithoutAHandlerTheCallFails) {
  dos::SETVECT(dos::kCriticalErrorVector, nullptr);
  for (const Operation& op : operations()) {
    write_file("data.bin", "0123456789");
    host::files::inject_failure(op.call, EIO, 1);
    EXPECT_FALSE(op.run()) << op.name << " reported success";
    host::files::clear_injected_failures();
  }
  EXPECT_EQ(handler_calls, 0);
}

// A failed close has freed its descriptor all the same (Linux), so there is
// nothing to retry: no dialog, the close fails with its own error (not the
// "invalid handle" of a second try) and closes nothing else.
TEST_F(DosDiskError, FailedCloseIsNotOfferedForRetryAndNamesItsError) {
  handler_answer = 1;
  int16_t handle = open_data();
  ASSERT_GE(handle, 0);
  host::files::inject_failure(Call::kClose, EIO, 1);
  EXPECT_EQ(dos::_CLOSE(handle), -1);
  EXPECT_EQ(handler_calls, 0);
  EXPECT_EQ(dos::_DOSERRNO, dos::kErrorWriteFault);
  int16_t error = 0;
  char buffer[1];
  EXPECT_EQ(dos::READ_HANDLE(handle, buffer, 1, &error), 0);
  EXPECT_EQ(error, dos::kErrorInvalidHandle);
}

// Only what was opened for writing has data to put on the disk at its
// close, so only its close can meet a disk error there.
TEST_F(DosDiskError, OnlyFilesOpenedForWritingAreFlushedAtTheirClose) {
  struct Case {
    const char* name;
    bool writing;
    std::function<bool()> open_and_close;  // true: the close succeeded
  };
  auto close_stream = [](dos::Stream* stream) {
    return stream != nullptr && dos::FCLOSE(stream) == 0;
  };
  auto close_handle = [](int16_t handle) { return handle >= 0 && dos::_CLOSE(handle) == 0; };
  const Case cases[] = {
      {"stream for reading", false, [&] { return close_stream(dos::FOPEN("DATA.BIN", "rb")); }},
      {"stream for update", true, [&] { return close_stream(dos::FOPEN("DATA.BIN", "r+b")); }},
      {"handle for reading", false, [&] { return close_handle(open_data(dos::kOpenReadOnly)); }},
      {"handle for writing", true, [&] { return close_handle(open_data(2)); }},
      {"created file", true, [&] { return close_handle(dos::_CREAT("NEW.BIN", 0)); }},
      {"temporary file", true,
       [&] {
         char path[80] = "";
         bool closed = close_handle(dos::CREATTEMP(path));
         dos::UNLINK(path);
         return closed;
       }},
  };
  for (const Case& c : cases) {
    handler_calls = 0;
    host::files::inject_failure(Call::kSync, EIO, 1);
    EXPECT_EQ(c.open_and_close(), !c.writing) << c.name;
    EXPECT_EQ(handler_calls, c.writing ? 1 : 0) << c.name;
    host::files::clear_injected_failures();
  }
}

// Retry at a failed flush really retries: the data written is all there
// once the close succeeds.
TEST_F(DosDiskError, RetriedFlushKeepsTheWrittenData) {
  handler_answer = 1;
  int16_t handle = dos::_CREAT("OUT.BIN", 0);
  ASSERT_GE(handle, 0);
  int16_t error = -1;
  ASSERT_EQ(dos::WRITE_HANDLE(handle, "payload", 7, &error), 7);
  host::files::inject_failure(Call::kSync, EIO, 2);
  EXPECT_EQ(dos::_CLOSE(handle), 0);
  EXPECT_EQ(handler_calls, 2);
  EXPECT_EQ(read_file("OUT.BIN"), "payload");
}

TEST_F(DosDiskError, RetriedWriteWritesItsBytesOnce) {
  handler_answer = 1;
  int16_t handle = dos::_CREAT("OUT.BIN", 0);
  ASSERT_GE(handle, 0);
  host::files::inject_failure(Call::kWrite, EIO, 3);
  int16_t error = -1;
  EXPECT_EQ(dos::WRITE_HANDLE(handle, "payload", 7, &error), 7);
  EXPECT_EQ(dos::_CLOSE(handle), 0);
  EXPECT_EQ(read_file("OUT.BIN"), "payload");
  EXPECT_EQ(handler_calls, 3);
}

TEST_F(DosDiskError, KindsOfErrorThatReachTheHandler) {
  struct Case {
    int error;
    bool disk_error;
  };
  for (const Case& c :
       {Case{EIO, true}, Case{EROFS, true}, Case{ENOMEDIUM, true}, Case{ENXIO, true},
        Case{ENODEV, true}, Case{EACCES, false}, Case{ENOENT, false}, Case{EMFILE, false}}) {
    handler_calls = 0;
    host::files::inject_failure(Call::kOpen, c.error, 1);
    // Spelt as the file is, so the failing open is the only one made.
    EXPECT_EQ(dos::_OPEN("data.bin", dos::kOpenReadOnly), -1) << c.error;
    EXPECT_EQ(handler_calls, c.disk_error ? 1 : 0) << c.error;
  }
}

TEST_F(DosDiskError, IgnoredFaultsCarryTheirDosCodes) {
  int16_t handle = open_data();
  ASSERT_GE(handle, 0);
  char buffer[4];
  int16_t error = 0;
  host::files::inject_failure(Call::kRead, EIO, 1);
  EXPECT_EQ(dos::READ_HANDLE(handle, buffer, 4, &error), 0);
  EXPECT_EQ(error, dos::kErrorReadFault);
  host::files::inject_failure(Call::kWrite, EIO, 1);
  EXPECT_EQ(dos::WRITE_HANDLE(handle, "x", 1, &error), 0);
  EXPECT_EQ(error, dos::kErrorWriteFault);
  EXPECT_EQ(dos::_DOSERRNO, dos::kErrorWriteFault);
  dos::_CLOSE(handle);
  EXPECT_EQ(read_file("data.bin"), "0123456789");
}

uint8_t terminating_handler() { return 2; }

TEST_F(DosDiskError, TerminateEndsTheProgramAndRemovesItsTemporaryFile) {
  EXPECT_EXIT(
      {
        dos::SETVECT(dos::kCriticalErrorVector, terminating_handler);
        char path[80] = "";
        int16_t handle = dos::CREATTEMP(path);
        host::files::inject_failure(Call::kWrite, EIO, 1);
        int16_t error;
        dos::WRITE_HANDLE(handle, "x", 1, &error);
        std::exit(0);  // not reached: the handler chose to end the program
      },
      ::testing::ExitedWithCode(host::process::kTerminatedStatus), "");
  for (const auto& entry : std::filesystem::directory_iterator(dir())) {
    EXPECT_NE(entry.path().extension(), ".TMP") << entry.path() << " stayed behind";
  }
}

}  // namespace
