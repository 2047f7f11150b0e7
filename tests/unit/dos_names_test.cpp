// Temporary files, renaming over an installed file (or a link of its name),
// deleting, and the current directory.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "platform/dos_services.h"
#include "platform/host/files/files.h"
#include "platform/host/process.h"
#include "tests/support/headless_test.h"

namespace {

namespace dos = platform::dos;

class DosNames : public tonark::testing::HeadlessTest {
 protected:
  // Host names exactly as spelt, so the tests can check the case a file keeps and that nothing
  // else was left behind.
  std::set<std::string> names_in(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // A temporary file in `directory` (DOS form) holding `contents`; its path.
  std::string temporary_with(const char* directory, const std::string& contents) {
    // CREATTEMP appends the name it makes to the directory prefix in this buffer, so the buffer
    // needs room past the prefix; a 70-character prefix is refused below.
    char path[80];
    std::strcpy(path, directory);
    int16_t handle = dos::CREATTEMP(path);
    EXPECT_GE(handle, 0);
    int16_t error;
    // The count comes back as a DOS 16-bit value and is compared with the string's size.
    EXPECT_EQ(dos::WRITE_HANDLE(handle, contents.data(), contents.size(), &error), contents.size());
    EXPECT_EQ(dos::_CLOSE(handle), 0);
    // The buffer now holds the prefix followed by the generated name.
    return path;
  }
};

TEST_F(DosNames, TemporaryNamesAreUniqueDosNamesNoDriverSearchSees) {
  char first[80] = "";
  char second[80] = "";
  // An empty prefix puts both files in the current directory; the names must differ while both are
  // open.
  int16_t a = dos::CREATTEMP(first);
  int16_t b = dos::CREATTEMP(second);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_STRNE(first, second);
  for (const char* name : {first, second}) {
    dos::ffblk block;
    // Finding each name on its own and getting it back unchanged shows it is a name the DOS search
    // can show, in the spelling the search gives.
    EXPECT_EQ(dos::FINDFIRST(name, &block, 0), 0) << name << " is no valid 8.3 name";
    EXPECT_STREQ(block.ff_name, name);
  }
  dos::ffblk block;
  // Neither temporary ends in ".COM", so a driver search sees neither of them.
  EXPECT_EQ(dos::FINDFIRST("*.COM", &block, 0), -1);
  EXPECT_EQ(dos::_CLOSE(a), 0);
  EXPECT_EQ(dos::_CLOSE(b), 0);
}

TEST_F(DosNames, TemporaryGoesIntoTheGivenDirectory) {
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  char path[80] = "SUB\\";
  int16_t handle = dos::CREATTEMP(path);
  ASSERT_GE(handle, 0);
  // The prefix stays as given, and the one host entry in "sub" is the generated name after it.
  EXPECT_EQ(std::string(path, 4), "SUB\\");
  EXPECT_EQ(names_in("sub"), std::set<std::string>{path + 4});
  EXPECT_EQ(dos::_CLOSE(handle), 0);

  char too_long[80];
  std::memset(too_long, 'A', 70);
  too_long[70] = '\0';
  EXPECT_EQ(dos::CREATTEMP(too_long), -1);  // no room for the name in 80 bytes
  // The refused call leaves the buffer as it was, still 70 characters.
  EXPECT_EQ(std::strlen(too_long), 70u);
}

TEST_F(DosNames, RenameReplacesTheFileOfAnyCaseInOneStep) {
  write_file("audiosel.com", "old driver");
  std::string temporary = temporary_with("", "new driver");
  // The upper-case target finds the lower-case file and replaces it; the host spelling
  // "audiosel.com" stays, and the temporary's name is gone.
  EXPECT_EQ(dos::RENAME(temporary.c_str(), "AUDIOSEL.COM"), 0);
  EXPECT_EQ(names_in("."), std::set<std::string>{"audiosel.com"});
  EXPECT_EQ(read_file("audiosel.com"), "new driver");
}

TEST_F(DosNames, RenameReplacesALinkAndLeavesItsTarget) {
  write_file("precious.bin", "keep me");
  // A link spelt in upper case points at another file.
  ASSERT_EQ(::symlink("precious.bin", "AUDIOSEL.COM"), 0);
  std::string temporary = temporary_with("", "new driver");
  EXPECT_EQ(dos::RENAME(temporary.c_str(), "audiosel.com"), 0);
  struct stat status;
  ASSERT_EQ(::lstat("AUDIOSEL.COM", &status), 0);
  // lstat checks the entry itself: the link was replaced by a regular file, not written through to
  // its target.
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(read_file("AUDIOSEL.COM"), "new driver");
  EXPECT_EQ(read_file("precious.bin"), "keep me");
  EXPECT_EQ(names_in("."), (std::set<std::string>{"AUDIOSEL.COM", "precious.bin"}));
}

TEST_F(DosNames, RenameOfAMissingFileFails) {
  write_file("target.com", "untouched");
  dos::_DOSERRNO = 0;
  // The target must stay untouched when the source does not exist.
  EXPECT_EQ(dos::RENAME("NOSUCH.TMP", "TARGET.COM"), -1);
  EXPECT_EQ(dos::_DOSERRNO, dos::kErrorFileNotFound);
  EXPECT_EQ(read_file("target.com"), "untouched");
}

// Runs `body` in a child that then ends abnormally (status 3).
int child_ending_abnormally(void (*body)()) {
  // The parent gets the child's exit status, or -1 if the child did not exit normally.
  pid_t child = ::fork();
  if (child == 0) {
    body();
    // The child ends through host::process::exit, whose cleanup the test below checks.
    host::process::exit(3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DosNames, AnAbnormalEndRemovesTheTemporaryButNotTheRenamedFile) {
  EXPECT_EQ(child_ending_abnormally([] {
              char path[80] = "";
              dos::CREATTEMP(path);
              // The temporary is still removed after the current directory changes to the root, so
              // its removal does not rest on the directory current at the end.
              dos::CHDIR("\\");  // as the disk-error dialog does before the end
            }),
            3);
  EXPECT_EQ(names_in("."), std::set<std::string>{});

  EXPECT_EQ(child_ending_abnormally([] {
              char path[80] = "";
              int16_t handle = dos::CREATTEMP(path);
              dos::_CLOSE(handle);
              // Once renamed, the file is no longer removed as a temporary when the child ends
              // abnormally.
              dos::RENAME(path, "FINAL.COM");
            }),
            3);
  EXPECT_EQ(names_in("."), std::set<std::string>{"FINAL.COM"});
}

TEST_F(DosNames, UnlinkFindsTheFileWhateverItsCase) {
  write_file("old.com", "x");
  // The upper-case DOS name removes the lower-case host file.
  EXPECT_EQ(dos::UNLINK("OLD.COM"), 0);
  EXPECT_EQ(names_in("."), std::set<std::string>{});
  dos::_DOSERRNO = 0;
  // A second delete finds nothing and sets kErrorFileNotFound.
  EXPECT_EQ(dos::UNLINK("OLD.COM"), -1);
  EXPECT_EQ(dos::_DOSERRNO, dos::kErrorFileNotFound);
}

TEST_F(DosNames, ChdirFollowsDosPaths) {
  ASSERT_EQ(::mkdir("Drivers", 0755), 0);
  // "DRIVERS" finds the host directory "Drivers", and the current path keeps the host spelling.
  EXPECT_EQ(dos::CHDIR("DRIVERS"), 0);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir()) / "Drivers");
  EXPECT_EQ(dos::CHDIR(".."), 0);
  // A failed CHDIR leaves the current directory where it was.
  EXPECT_EQ(dos::CHDIR("NOSUCH"), -1);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir()));
  EXPECT_EQ(dos::CHDIR("\\"), 0);  // the root of drive C:
  // The root of drive C: is the host root "/".
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path("/"));
}

}  // namespace
