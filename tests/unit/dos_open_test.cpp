// Opening files through DOS eyes: names found whatever their case, streams
// that pass bytes unchanged, handles open for reading or writing.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/dos_services.h"
#include "tests/support/headless_test.h"

namespace {

namespace dos = platform::dos;

class DosOpen : public tonark::testing::HeadlessTest {
 protected:
  // Lists every entry under dir(), recursively, relative to it. Comparing the set with an exact
  // expected set shows that a DOS call made no second spelling beside an existing file.
  std::set<std::string> directory_names() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir())) {
      names.insert(std::filesystem::relative(entry.path(), dir()).string());
    }
    return names;
  }
};

// Each case reaches the same two files with a different mix of case, backslash or slash separators
// and a "C:" or "c:" drive prefix. Seven bytes are read into an 8-byte zeroed buffer, so the last
// byte stays a terminator for EXPECT_STREQ.
TEST_F(DosOpen, ExistingFileIsFoundWhateverItsCase) {
  write_file("audiosel.com", "old");
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  write_file("sub/DRV.com", "inner");
  struct Case {
    const char* path;
    const char* contents;
  };
  for (const Case& c : {Case{"AUDIOSEL.COM", "old"}, Case{"AuDiOsEl.CoM", "old"},
                        Case{"SUB\\drv.COM", "inner"}, Case{"C:Sub/Drv.Com", "inner"},
                        Case{"c:Sub/Drv.Com", "inner"}, Case{"c:audiosel.com", "old"}}) {
    dos::Stream* stream = dos::FOPEN(c.path, "rb");
    ASSERT_NE(stream, nullptr) << c.path;
    char buffer[8] = {};
    // With an item size of 1, FREAD's item count equals the byte count, so a 3-byte file such as
    // "old" gives 3 even though 7 were asked for.
    EXPECT_EQ(dos::FREAD(buffer, 1, 7, stream), std::string(c.contents).size()) << c.path;
    EXPECT_STREQ(buffer, c.contents) << c.path;
    EXPECT_EQ(dos::FCLOSE(stream), 0);

    // The same spellings must also open through the handle call, which is checked here only for
    // success.
    int16_t handle = dos::_OPEN(c.path, dos::kOpenReadOnly);
    ASSERT_GE(handle, 0) << c.path;
    EXPECT_EQ(dos::_CLOSE(handle), 0);
  }
}

// _CREAT on an upper-case name must reuse the lower-case file rather than add an entry. Reading
// the file before the close shows it is cut when created, not when closed.
TEST_F(DosOpen, CreatCutsTheExistingFileOfAnotherCase) {
  write_file("audiosel.com", "previous driver");
  int16_t handle = dos::_CREAT("AUDIOSEL.COM", 0);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(read_file("audiosel.com"), "");  // cut at once
  int16_t error = -1;
  EXPECT_EQ(dos::WRITE_HANDLE(handle, "new", 3, &error), 3);
  EXPECT_EQ(dos::_CLOSE(handle), 0);
  // A set holding one name proves that no "AUDIOSEL.COM" was made beside "audiosel.com".
  EXPECT_EQ(directory_names(), std::set<std::string>{"audiosel.com"});
  EXPECT_EQ(read_file("audiosel.com"), "new");
}

// A name spelt exactly as an entry means that entry, even one that cannot
// be opened as a file: another spelling of it beside is not taken instead.
TEST_F(DosOpen, TheExactSpellingDecidesEvenWhenItCannotBeOpened) {
  ASSERT_EQ(::mkdir("folder.com", 0755), 0);
  write_file("FOLDER.COM", "file");
  // "nowhere" does not exist, so dead.com is a link that cannot be followed, lying beside a
  // readable Dead.com.
  ASSERT_EQ(::symlink("nowhere", "dead.com"), 0);
  write_file("Dead.com", "file");
  struct Case {
    const char* path;
    bool update;           // "r+b" and read-write access, else "rb" and read only
    const char* contents;  // read back, or null when the open fails
    int16_t dos_error;
  };
  const Case cases[] = {
      {"folder.com", false, nullptr, dos::kErrorAccessDenied},
      {"folder.com", true, nullptr, dos::kErrorAccessDenied},
      {"FOLDER.COM", false, "file", 0},
      {"dead.com", false, nullptr, dos::kErrorFileNotFound},
      {"dead.com", true, nullptr, dos::kErrorFileNotFound},
      {"DEAD.COM", true, "file", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.path << (c.update ? " for update" : ""));
    // Reset so the error compared below comes from this iteration's calls. Both calls run before
    // the check, so the value seen is whatever the later _OPEN left.
    dos::_DOSERRNO = 0;
    dos::Stream* stream = dos::FOPEN(c.path, c.update ? "r+b" : "rb");
    int16_t handle = dos::_OPEN(c.path, c.update ? 4 : dos::kOpenReadOnly);
    if (c.contents == nullptr) {
      EXPECT_EQ(stream, nullptr);
      EXPECT_EQ(handle, -1);
      EXPECT_EQ(dos::_DOSERRNO, c.dos_error);
      continue;
    }
    ASSERT_NE(stream, nullptr);
    ASSERT_GE(handle, 0);
    char buffer[8] = {};
    // "file" holds 4 bytes, so exactly 4 of the 7 asked for come back.
    EXPECT_EQ(dos::FREAD(buffer, 1, sizeof buffer - 1, stream), 4u);
    EXPECT_STREQ(buffer, c.contents);
    EXPECT_EQ(dos::FCLOSE(stream), 0);
    EXPECT_EQ(dos::_CLOSE(handle), 0);
  }
}

// Mixed case is kept as typed both by _CREAT and by FOPEN with "wb". The listing must show
// "New.Com" and "Made.Bin", not folded forms.
TEST_F(DosOpen, NewFileKeepsTheNameAsGiven) {
  int16_t handle = dos::_CREAT("New.Com", 0);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(dos::_CLOSE(handle), 0);
  dos::Stream* stream = dos::FOPEN("Made.Bin", "wb");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(dos::FCLOSE(stream), 0);
  EXPECT_EQ(directory_names(), (std::set<std::string>{"Made.Bin", "New.Com"}));
}

TEST_F(DosOpen, WhatCannotBeOpened) {
  ASSERT_EQ(::mkdir("folder", 0755), 0);
  write_file("data.bin", "x");
  // kAnyError is only a marker in the case table: for a missing directory or an unknown drive any
  // nonzero _DOSERRNO passes. It is never compared with _DOSERRNO itself.
  constexpr int16_t kAnyError = -100;
  struct Case {
    const char* path;
    const char* mode;
    int16_t dos_error;
  };
  for (const Case& c :
       {Case{"MISSING.COM", "r", dos::kErrorFileNotFound},
        Case{"FOLDER", "rb", dos::kErrorAccessDenied}, Case{"NODIR\\X.COM", "rb", kAnyError},
        Case{"D:DATA.BIN", "rb", kAnyError}, Case{"", "rb", dos::kErrorFileNotFound},
        Case{"DATA.BIN", "x", 0x0C}, Case{"DATA.BIN", "rz", 0x0C}}) {
    dos::_DOSERRNO = 0;
    EXPECT_EQ(dos::FOPEN(c.path, c.mode), nullptr) << c.path << " " << c.mode;
    if (c.dos_error == kAnyError) {
      EXPECT_NE(dos::_DOSERRNO, 0) << c.path << " " << c.mode;
    } else {
      EXPECT_EQ(dos::_DOSERRNO, c.dos_error) << c.path << " " << c.mode;
    }
  }
  EXPECT_EQ(dos::_OPEN("FOLDER", dos::kOpenReadOnly), -1);
  EXPECT_EQ(dos::_OPEN("DATA.BIN", 0), -1);  // no such access value
}

TEST_F(DosOpen, UpdateStreamWritesAtTheSoughtOffset) {
  // Byte i of the image holds i modulo 256, so every offset's expected content is known.
  std::string image(300, '\0');
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i);
  write_file("drv.com", image);

  dos::Stream* stream = dos::FOPEN("DRV.COM", "r+b");
  ASSERT_NE(stream, nullptr);
  const uint8_t word[2] = {0x20, 0x02};
  // Whence 0 counts from the start. Writing one 2-byte item at 262 leaves the position at 264.
  ASSERT_EQ(dos::FSEEK(stream, 262, 0), 0);
  EXPECT_EQ(dos::FWRITE(word, 2, 1, stream), 1);
  // Whence 1 and 2: two bytes on, then the last two bytes.
  ASSERT_EQ(dos::FSEEK(stream, 2, 1), 0);
  uint8_t after[2];
  EXPECT_EQ(dos::FREAD(after, 2, 1, stream), 1);
  // 264 plus the 2 sought gives 266, so the first byte read is 266 & 0xFF, that is 10.
  EXPECT_EQ(after[0], 266 & 0xFF);
  // Two before the end of 300 bytes is 298, so the second of the two bytes read is 299.
  ASSERT_EQ(dos::FSEEK(stream, -2, 2), 0);
  EXPECT_EQ(dos::FREAD(after, 1, 2, stream), 2);
  EXPECT_EQ(after[1], static_cast<uint8_t>(299));
  // Only whence 0, 1 and 2 are taken; 3 fails with -1.
  EXPECT_EQ(dos::FSEEK(stream, 0, 3), -1);
  EXPECT_EQ(dos::FCLOSE(stream), 0);

  // The file must equal the original with only these two bytes changed, so the seeks and reads
  // wrote nothing else.
  image[262] = 0x20;
  image[263] = 0x02;
  EXPECT_EQ(read_file("drv.com"), image);
}

TEST_F(DosOpen, StreamsPassBytesAndCountWholeItems) {
  // CR LF, a lone LF, 0x1A and a NUL are all present. Even mode "r", without "b", must pass them
  // unchanged, with no line-end translation and no stop at 0x1A.
  const std::string bytes("A\r\nB\n\x1a\0C", 8);
  write_file("raw.bin", bytes);
  dos::Stream* stream = dos::FOPEN("RAW.BIN", "r");
  ASSERT_NE(stream, nullptr);
  char buffer[9] = {};
  // All 8 bytes still land in the buffer, and the 9th zero byte is room to spare. Only the two
  // bytes of the partial third item are left out of the count.
  EXPECT_EQ(dos::FREAD(buffer, 3, 3, stream), 2);  // 8 bytes: two whole items of 3
  EXPECT_EQ(std::string(buffer, 8), bytes);
  EXPECT_EQ(dos::FWRITE("x", 1, 1, stream), 0);  // read-only stream
  EXPECT_EQ(dos::FCLOSE(stream), 0);
  EXPECT_EQ(read_file("raw.bin"), bytes);
}

// "w" on CFG.DAT must cut and reuse Cfg.Dat, leaving one entry in its first spelling.
TEST_F(DosOpen, WriteModeCutsTheFileOfAnotherCase) {
  write_file("Cfg.Dat", "long old contents");
  dos::Stream* stream = dos::FOPEN("CFG.DAT", "w");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(dos::FWRITE("new", 3, 1, stream), 1);
  EXPECT_EQ(dos::FCLOSE(stream), 0);
  EXPECT_EQ(directory_names(), std::set<std::string>{"Cfg.Dat"});
  EXPECT_EQ(read_file("Cfg.Dat"), "new");
}

}  // namespace
