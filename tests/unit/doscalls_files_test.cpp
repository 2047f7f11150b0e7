// The DOS call library's file routines on the host: chunked transfers,
// whole-file loading, names, directory search and the directory routines.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "doscalls/doscalls.h"
#include "platform/host/program/program.h"
#include "platform/host/files/files.h"
#include "tests/unit/doscalls_cases.h"
#include "tests/unit/doscalls_fixture.h"
#include "tests/unit/doscalls_memory_pair.h"

namespace {

using namespace doscalls;
using namespace tonark::doscalls_cases;
using namespace memory_pair;
using namespace std::string_literals;
using tonark::testing::DosCallsTest;

// Far pointers written as {offset, segment}. kName and kOtherName lie 0xF0 bytes apart so two
// names can be held at once. kSize holds a 4-byte size, kSegret a 2-byte segment, and kDest
// receives names and paths.
constexpr FarPtr kName = {0x0010, 0x9000};
constexpr FarPtr kOtherName = {0x0100, 0x9000};
constexpr FarPtr kSize = {0x0200, 0x9000};
constexpr FarPtr kSegret = {0x0210, 0x9000};
constexpr FarPtr kDest = {0x0300, 0x9000};
constexpr FarPtr kBuffer = {0x0000, 0x3000};
// Offset and segment both zero, the far null pointer.
constexpr FarPtr kNull = {0, 0};

class Files : public DosCallsTest {
 protected:
  // Resets the allocation record and switches the load tests read and set. requested -1 means
  // nothing asked for, and refuse_memory false lets allocations succeed.
  void SetUp() override {
    DosCallsTest::SetUp();
    requested = -1;
    memalloc_calls = 0;
    freed = 0;
    block_offset = 0;
    refuse_memory = false;
  }
  void TearDown() override {
    // Failures injected and not yet used are cleared, so they cannot hit a later test.
    host::files::clear_injected_failures();
    DosCallsTest::TearDown();
  }

  // Little-endian 32-bit read. The top byte is widened to uint32_t before the 24-bit shift, so a
  // byte of 0x80 or more cannot reach the sign bit of int.
  static uint32_t dword_at(FarPtr p) {
    std::string b = bytes_at(p, 4);
    return static_cast<uint8_t>(b[0]) | static_cast<uint8_t>(b[1]) << 8 |
           static_cast<uint8_t>(b[2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[3])) << 24;
  }

  // Opens with no size pointer. Type defaults to 1, which in kOpenings opens an existing file
  // uncut, while type 0 creates or cuts it.
  static uint16_t open(const std::string& name, uint16_t type = 1) {
    return MFOPEN(put_string(kName, name), kNull, type);
  }
};

// Takes the first chunk_count entries of the 3-slot array, for example {32768, 1} for 32769.
std::vector<uint16_t> chunks_of(const Chunking& c) {
  return std::vector<uint16_t>(c.chunks, c.chunks + c.chunk_count);
}

TEST_F(Files, MfreadMovesTheCountInChunksToConsecutiveMemory) {
  for (const Chunking& c : kChunkings) {
    SCOPED_TRACE(c.size);
    std::string data = pattern(c.size);
    write_file("DATA.BIN", data);
    uint16_t handle = open("DATA.BIN");
    ASSERT_NE(handle, 0);
    host::program::clear_transfers();
    // The count goes in as low and high 16-bit words. 70000 is 0x11170, so low 0x1170 and high 1,
    // recorded as chunks 32768, 32768 and 4464.
    EXPECT_EQ(MFREAD(kBuffer, c.size & 0xFFFF, c.size >> 16, handle), 1);
    EXPECT_EQ(host::program::transfers(), chunks_of(c));
    EXPECT_EQ(bytes_at(kBuffer, c.size), data);
    EXPECT_EQ(MFCLOSE(handle), 1);
  }
}

TEST_F(Files, MfwriteMovesTheCountInChunksFromConsecutiveMemory) {
  for (const Chunking& c : kChunkings) {
    SCOPED_TRACE(c.size);
    std::string data = pattern(c.size);
    put_bytes(kBuffer, data);
    // Type 0 makes OUT.BIN empty, so every size starts from an empty file.
    uint16_t handle = open("OUT.BIN", 0);
    ASSERT_NE(handle, 0);
    host::program::clear_transfers();
    EXPECT_EQ(MFWRITE(kBuffer, c.size & 0xFFFF, c.size >> 16, handle), 1);
    EXPECT_EQ(host::program::transfers(), chunks_of(c));
    EXPECT_EQ(MFCLOSE(handle), 1);
    EXPECT_EQ(read_file("OUT.BIN"), data);
  }
}

TEST_F(Files, MfreadOfMoreThanTheFileHoldsStopsAtTheShortChunkWithZero) {
  std::string data = pattern(40000);
  write_file("DATA.BIN", data);
  uint16_t handle = open("DATA.BIN");
  // From 40000 bytes the second chunk gets only 7232 of its 32768, so the read stops there with 0
  // and no third chunk. The bytes already read stay in place.
  EXPECT_EQ(MFREAD(kBuffer, 70000 & 0xFFFF, 70000 >> 16, handle), 0);
  EXPECT_EQ(host::program::transfers(), (std::vector<uint16_t>{32768, 32768}));
  EXPECT_EQ(bytes_at(kBuffer, 40000), data);
}

// A failed transfer is never reported as a success: a read or write error,
// and a full disk, which DOS reports as a short write.
TEST_F(Files, FailedTransfersGiveZero) {
  struct Case {
    host::files::Call call;
    int error;
    bool write;
  };
  const Case cases[] = {{host::files::Call::kRead, EIO, false},
                        {host::files::Call::kWrite, EIO, true},
                        {host::files::Call::kWrite, ENOSPC, true}};
  std::string data = pattern(70000);
  // The first chunk already fails, so the transfer list ends at one 32768-byte entry and the
  // result is 0 for a read error, a write error and a full disk alike.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.write ? "write " : "read ") << c.error);
    write_file("DATA.BIN", data);
    uint16_t handle = open("DATA.BIN");
    host::program::clear_transfers();
    host::files::inject_failure(c.call, c.error, 1);
    uint16_t result = c.write ? MFWRITE(kBuffer, 70000 & 0xFFFF, 70000 >> 16, handle)
                              : MFREAD(kBuffer, 70000 & 0xFFFF, 70000 >> 16, handle);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(host::program::transfers(), std::vector<uint16_t>{32768});  // no chunk after it
    MFCLOSE(handle);
  }
}

TEST_F(Files, AnEmptyWriteSetsTheFilesEndAtThePosition) {
  write_file("DATA.BIN", "ABCDEF");
  uint16_t handle = open("DATA.BIN");
  ASSERT_EQ(MFSEEK(handle, 2, 0), 2u);
  // Writing 0 bytes at position 2 cuts "ABCDEF" to "AB", and the call still reports 1.
  EXPECT_EQ(MFWRITE(kBuffer, 0, 0, handle), 1);
  MFCLOSE(handle);
  EXPECT_EQ(read_file("DATA.BIN"), "AB");
}

// Transfers run on in linear memory past the end of a segment, and wrap at
// 1 MiB as on a PC with the A20 line off: nothing lands outside the memory.
TEST_F(Files, TransfersRunOnAcrossSegmentEndsAndWrapAtOneMegabyte) {
  struct Case {
    FarPtr address;
    uint32_t size;
  };
  // The linear address is segment times 16 plus offset. 3000:C000 is 0x3C000, so the first chunk
  // crosses 0x40000. FFFF:0000 is 0xFFFF0, 16 bytes below 1 MiB. F800:0000 plus 32768 reaches
  // 0x100000 and wraps to 0.
  const Case cases[] = {
      {{0xC000, 0x3000}, 70000},  // the first chunk crosses 4000:0000
      {{0x0000, 0xFFFF}, 32},     // half below 1 MiB, half from 0000:0000
      {{0x0000, 0xF800}, 70000},  // the second chunk's segment wraps to 0000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address.segment);
    std::string data = pattern(c.size);
    write_file("DATA.BIN", data);
    uint16_t handle = open("DATA.BIN");
    EXPECT_EQ(MFREAD(c.address, c.size & 0xFFFF, c.size >> 16, handle), 1);
    MFCLOSE(handle);
    EXPECT_EQ(bytes_at(c.address, c.size), data);
  }
}

TEST_F(Files, HandlesDosRejectsGiveTheFailureResults) {
  // For handles DOS rejects, reads, writes, closes and seeks give 0, while MFPOS gives 0xFFFFFFFF.
  for (uint16_t handle : {uint16_t{99}, uint16_t{0xFFFF}}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(MFREAD(kBuffer, 10, 0, handle), 0);
    EXPECT_EQ(MFWRITE(kBuffer, 10, 0, handle), 0);
    EXPECT_EQ(MFCLOSE(handle), 0);
    EXPECT_EQ(MFSEEK(handle, 5, 0), 0u);
    EXPECT_EQ(MFPOS(handle), 0xFFFFFFFFu);
  }
}

TEST_F(Files, MfopenCreatesOrOpensAndStoresTheSize) {
  for (const Opening& c : kOpenings) {
    // 9100:0000 has a zero offset but a nonzero segment, so MFOPEN must still store the size
    // there.
    const FarPtr rsize = c.size_at_offset_zero ? FarPtr{0x0000, 0x9100} : kSize;
    SCOPED_TRACE(testing::Message() << (c.existing ? c.existing : "none") << " type " << c.type);
    std::filesystem::remove("FILE.DAT");
    if (c.existing) write_file("FILE.DAT", c.existing);
    // The 0xAA filler shows whether MFOPEN wrote a size. A failed open must leave it and create no
    // file.
    put_bytes(rsize, "\xAA\xAA\xAA\xAA");
    uint16_t handle = MFOPEN(put_string(kName, "FILE.DAT"), rsize, c.type);
    EXPECT_EQ(handle != 0, c.opens);
    if (!c.opens) {
      EXPECT_EQ(bytes_at(rsize, 4), "\xAA\xAA\xAA\xAA");
      EXPECT_FALSE(std::filesystem::exists("FILE.DAT"));
      continue;
    }
    EXPECT_EQ(dword_at(rsize), c.size_stored);
    EXPECT_EQ(MFPOS(handle), 0u);
    EXPECT_EQ(MFCLOSE(handle), 1);
    EXPECT_EQ(read_file("FILE.DAT"), c.content_after);
  }
}

TEST_F(Files, MfopenWithANullSizePointerStoresNothing) {
  write_file("FILE.DAT", "0123456789");
  put_bytes({0, 0}, "\x11\x22\x33\x44");  // vector 0, where a null pointer points
  uint16_t handle = MFOPEN(put_string(kName, "FILE.DAT"), kNull, 1);
  EXPECT_NE(handle, 0);
  EXPECT_EQ(bytes_at({0, 0}, 4), "\x11\x22\x33\x44");
}

// High word 1 and low word 5 give 65536 + 5 = 65541. After a 4-byte read the position is 65545.
TEST_F(Files, MfseekTakesTheHighAndLowWordsAndMfposTellsThePosition) {
  std::string data = pattern(70000);
  write_file("DATA.BIN", data);
  uint16_t handle = open("DATA.BIN");
  EXPECT_EQ(MFSEEK(handle, 0x0005, 0x0001), 65541u);
  EXPECT_EQ(MFPOS(handle), 65541u);
  EXPECT_EQ(MFREAD(kBuffer, 4, 0, handle), 1);
  EXPECT_EQ(bytes_at(kBuffer, 4), data.substr(65541, 4));
  EXPECT_EQ(MFPOS(handle), 65545u);
}

TEST_F(Files, FloadReadsTheWholeFileIntoTheBlockInPieces) {
  std::string data = pattern(70000);
  write_file("DATA.BIN", data);
  // The returned block must keep offset 4. FLOAD asks for exactly the file's 70000 bytes and reads
  // them in MFREAD's chunks.
  block_offset = 4;
  FarPtr block = FLOAD(put_string(kName, "DATA.BIN"), kSize);
  ASSERT_NE(block.segment, 0);
  EXPECT_EQ(block.offset, 4);
  EXPECT_EQ(requested, 70000);
  EXPECT_EQ(dword_at(kSize), 70000u);
  EXPECT_EQ(host::program::transfers(), (std::vector<uint16_t>{32768, 32768, 4464}));
  EXPECT_EQ(bytes_at(block, data.size()), data);
}

TEST_F(Files, FloadparaPutsTheDataOnTheNextParagraphAndStoresItsSegment) {
  std::string data = pattern(40000);
  write_file("DATA.BIN", data);
  for (const Paragraph& c : kParagraphs) {
    SCOPED_TRACE(c.offset);
    block_offset = c.offset;
    // FLOADPARA asks for 16 bytes more than the file and puts the data on the next paragraph, for
    // example offset 17 gives (17+15)/16 = 2. The segment of that data goes to kSegret, while the
    // pointer returned is the block as allocated, ready for MEMFREE.
    FarPtr block = FLOADPARA(put_string(kName, "DATA.BIN"), kSize, kSegret);
    ASSERT_NE(block.segment, 0);
    EXPECT_EQ(block.offset, c.offset);  // the block as allocated, for MEMFREE
    EXPECT_EQ(requested, 40000 + 16);
    EXPECT_EQ(dword_at(kSize), 40000u);
    uint16_t segret = static_cast<uint16_t>(bytes_at(kSegret, 2)[0] & 0xFF) |
                      static_cast<uint16_t>(static_cast<uint8_t>(bytes_at(kSegret, 2)[1]) << 8);
    EXPECT_EQ(segret, block.segment + c.paragraphs_on);
    EXPECT_EQ(bytes_at({0, segret}, data.size()), data);
    setup::MEMFREE(block);
  }
}

// Unlike MFOPEN, which writes a size through 9100:0000, FLOAD stores nothing through a pointer
// whose offset is 0.
TEST_F(Files, FloadStoresNoSizeAtAPointerWhoseOffsetIsZero) {
  write_file("DATA.BIN", "abc");
  FarPtr zero_offset = {0x0000, 0x9100};
  put_bytes(zero_offset, "\xAA\xAA\xAA\xAA");
  FarPtr block = FLOAD(put_string(kName, "DATA.BIN"), zero_offset);
  ASSERT_NE(block.segment, 0);
  EXPECT_EQ(bytes_at(zero_offset, 4), "\xAA\xAA\xAA\xAA");
  EXPECT_EQ(bytes_at(block, 3), "abc");
}

TEST_F(Files, FloadFailsWithoutFileOrMemory) {
  // A missing file fails before any memory is asked for. With memory refused, the request of 3 +
  // 16 is still recorded.
  FarPtr block = FLOAD(put_string(kName, "MISSING.BIN"), kSize);
  EXPECT_EQ(block.segment, 0);
  EXPECT_EQ(block.offset, 0);
  EXPECT_EQ(memalloc_calls, 0);

  write_file("DATA.BIN", "abc");
  refuse_memory = true;
  block = FLOADPARA(put_string(kName, "DATA.BIN"), kSize, kSegret);
  EXPECT_EQ(block.segment, 0);
  EXPECT_EQ(requested, 3 + 16);
  // The file was closed again: it can go at once and nothing is left open.
  EXPECT_EQ(MDELETE(put_string(kName, "DATA.BIN")), 1);
}

// A file whose reading fails is not handed out as loaded.
TEST_F(Files, FloadGivesTheBlockBackWhenReadingFails) {
  write_file("DATA.BIN", pattern(70000));
  for (bool para : {false, true}) {
    SCOPED_TRACE(para);
    freed = 0;
    host::program::clear_transfers();
    host::files::inject_failure(host::files::Call::kRead, EIO, 1);
    put_bytes(kSegret, "\xAA\xAA");
    // The read fails on the first chunk. The block is freed once, and kSegret keeps its 0xAA
    // filler.
    FarPtr block = para ? FLOADPARA(put_string(kName, "DATA.BIN"), kSize, kSegret)
                        : FLOAD(put_string(kName, "DATA.BIN"), kSize);
    EXPECT_EQ(block.segment, 0);
    EXPECT_EQ(block.offset, 0);
    ASSERT_EQ(freed, 1);
    EXPECT_EQ(last_freed.segment, host::program::kFreeMemorySegment);
    EXPECT_EQ(bytes_at(kSegret, 2), "\xAA\xAA");
    EXPECT_EQ(host::program::transfers(), std::vector<uint16_t>{32768});
  }
}

// A device claims no size: the loader reads no more than the block holds
// instead of filling memory on and on.
TEST_F(Files, FloadNeverReadsPastTheSizeItMeasured) {
  // The link to /dev/zero reports size 0, so 0 is stored and the 0x5A bytes at 1800:0000 show that
  // nothing was read into the block.
  ASSERT_EQ(::symlink("/dev/zero", "ZERO.BIN"), 0);
  put_bytes({0, 0x1800}, "\x5A\x5A\x5A\x5A");  // where the block goes, and after it
  FarPtr block = FLOAD(put_string(kName, "ZERO.BIN"), kSize);
  ASSERT_EQ(block.segment, 0x1800);
  EXPECT_EQ(dword_at(kSize), 0u);
  EXPECT_EQ(bytes_at(block, 4), "\x5A\x5A\x5A\x5A");
}

TEST_F(Files, NamesAreDeletedTestedAndRenamedWithoutReplacingAFile) {
  write_file("old.txt", "old");
  write_file("KEEP.TXT", "keep");
  // Names match whatever their case. A rename onto an existing KEEP.TXT gives 0 and leaves both
  // files, a second rename of a name that is gone gives 0, and a second delete gives 0.
  EXPECT_EQ(IFEXISTS(put_string(kName, "OLD.TXT")), 1);
  EXPECT_EQ(IFEXISTS(put_string(kName, "NONE.TXT")), 0);

  EXPECT_EQ(MRENAME(put_string(kName, "OLD.TXT"), put_string(kOtherName, "KEEP.TXT")), 0);
  EXPECT_EQ(read_file("KEEP.TXT"), "keep");
  EXPECT_EQ(read_file("old.txt"), "old");

  EXPECT_EQ(MRENAME(put_string(kName, "OLD.TXT"), put_string(kOtherName, "NEW.TXT")), 1);
  EXPECT_EQ(read_file("NEW.TXT"), "old");
  EXPECT_EQ(IFEXISTS(put_string(kName, "old.txt")), 0);
  EXPECT_EQ(MRENAME(put_string(kName, "OLD.TXT"), put_string(kOtherName, "X.TXT")), 0);

  EXPECT_EQ(MDELETE(put_string(kName, "new.txt")), 1);
  EXPECT_FALSE(std::filesystem::exists("NEW.TXT"));
  EXPECT_EQ(MDELETE(put_string(kName, "NEW.TXT")), 0);
}

TEST_F(Files, ANameLongerThanDosTakesIsRefusedNotCut) {
  std::string long_name(100, 'A');
  write_file(long_name.substr(0, 79), "x");
  // The first 79 characters name a real file, yet the 100-character name is refused as a whole,
  // and type 0 creates nothing.
  EXPECT_EQ(IFEXISTS(put_string(kName, long_name)), 0);
  EXPECT_EQ(MFOPEN(put_string(kName, long_name), kNull, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(long_name));
}

TEST_F(Files, FindfileWalksTheSearchAndAlwaysCopiesTheNameField) {
  write_file("b.com", "");
  write_file("A.COM", "");
  write_file("C.TXT", "");
  // b.com comes before A.COM; C.TXT does not match and D.COM is a directory, so neither is found.
  std::filesystem::create_directory("D.COM");
  for (const SearchStep& s : kSearchSteps) {
    SCOPED_TRACE(s.name);
    // The 0x7F filler shows that each step writes the name field. The failing third step still
    // copies "B.COM", and the found name is upper case.
    put_bytes(kDest, std::string(13, '\x7F'));
    FarPtr pattern_at = s.first ? put_string(kName, kSearchPattern) : kNull;
    EXPECT_EQ(FINDFILE(pattern_at, kDest), s.found);
    EXPECT_EQ(string_at(kDest), s.name);
  }
  EXPECT_EQ(FINDFILE(put_string(kName, "*.XYZ"), kDest), 0);
}

TEST_F(Files, CurrentpathNamesDriveCAndTheDirectoryInUpperCase) {
  std::string expected = "C:";
  // The expected path is "C:" plus dir() in upper case with '/' turned to '\\'. At the root the
  // answer is "C:\\", 3 bytes.
  for (char c : dir()) expected += c == '/' ? '\\' : static_cast<char>(std::toupper(c));
  EXPECT_EQ(CURRENTPATH(kDest), expected.size());
  EXPECT_EQ(string_at(kDest), expected);

  ASSERT_EQ(::chdir("/"), 0);
  EXPECT_EQ(CURRENTPATH(kDest), 3);
  EXPECT_EQ(string_at(kDest), "C:\\");
}

TEST_F(Files, CurrentpathSaysNothingForADirectoryDosCannotName) {
  // The directory of 'd's makes a host path of about 70 characters. CURRENTPATH gives 0 and writes
  // only an empty string, so the next byte stays 'x'.
  std::string deep = std::string(70 - dir().size(), 'd');
  std::filesystem::create_directories(deep);
  ASSERT_EQ(::chdir(deep.c_str()), 0);
  put_bytes(kDest, std::string(80, 'x'));
  EXPECT_EQ(CURRENTPATH(kDest), 0);
  EXPECT_EQ(string_at(kDest), "");
  EXPECT_EQ(bytes_at({static_cast<uint16_t>(kDest.offset + 1), kDest.segment}, 1), "x");
}

TEST_F(Files, ChangedirectoryTakesDriveAndDirectory) {
  std::filesystem::create_directories("Sub/Inner");
  std::string here = std::filesystem::current_path().string();
  std::string upper_here = "C:";
  for (char c : here) upper_here += c == '/' ? '\\' : static_cast<char>(std::toupper(c));
  // Each case starts again in the test directory. after_test_directory puts the upper-case
  // absolute DOS path in front, and now_in with '/' separators gives the expected host directory.
  for (const DirectoryChange& c : kDirectoryChanges) {
    SCOPED_TRACE(c.path);
    ASSERT_EQ(::chdir(here.c_str()), 0);
    std::string path = (c.after_test_directory ? upper_here : "") + c.path;
    EXPECT_EQ(CHANGEDIRECTORY(put_string(kName, path)), c.result);
    std::string now_in = c.now_in;
    std::replace(now_in.begin(), now_in.end(), '\\', '/');
    std::string expected = now_in.empty() ? here : here + "/" + now_in;
    EXPECT_EQ(std::filesystem::current_path().string(), expected);
  }
  // "C:\\" maps to the host root.
  EXPECT_EQ(CHANGEDIRECTORY(put_string(kName, "C:\\")), 1);
  EXPECT_EQ(std::filesystem::current_path().string(), "/");
}

// Environment blocks as DOS leaves them, written byte for byte.
TEST_F(Files, LoadpathFindsTheProgramsDirectoryAfterTheEnvironment) {
  // The answer CURRENTPATH would give, expected whenever a case gives no directory.
  const std::string current = [] {
    std::string text = "C:";
    for (char c : std::filesystem::current_path().string()) {
      text += c == '/' ? '\\' : static_cast<char>(std::toupper(c));
    }
    return text;
  }();
  for (const Environment& c : kEnvironments) {
    SCOPED_TRACE(c.why);
    // The filler of 'V' bytes is one long variable; in the last case 1100 bytes push the block
    // past 1024. The 16 trailing NULs end the block.
    std::string block = std::string(c.filler, 'V') + std::string(c.block, c.block_bytes);
    put_bytes({0, host::program::kEnvironmentSegment}, block + std::string(16, '\0'));
    put_bytes(kDest, std::string(80, 'x'));
    std::string expected = c.expected != nullptr ? c.expected : current;
    EXPECT_EQ(LOADPATH(kDest), expected.size());
    EXPECT_EQ(string_at(kDest), expected);
  }
}

TEST_F(Files, LoadpathOfAProgramLoadedByTheHost) {
  struct Case {
    std::vector<std::string> environment;
    std::string host_path;
    std::string expected;  // empty: the current directory
  };
  // The directory of the host path in DOS form: /opt/tonark/tonark-screen gives C:\\OPT\\TONARK, a
  // program at the root gives "C:", and a directory DOS cannot name or an empty path gives the
  // current directory.
  const Case cases[] = {
      {{"PATH=/bin", "HOME=/root"}, "/opt/tonark/tonark-screen", "C:\\OPT\\TONARK"},
      {{}, "/setup.exe", "C:"},
      {{std::string(40000, 'x') + "=1"}, "/opt/tonark/setup.exe", "C:\\OPT\\TONARK"},  // left out
      // The second does not fit in the environment space and is left out.
      {{std::string(600, 'x') + "=1", std::string(600, 'y') + "=2"},
       "/opt/a/setup.exe",
       "C:\\OPT\\A"},
      {{"PATH=/bin"}, "/" + std::string(70, 'd') + "/setup.exe", ""},  // DOS cannot name it
      {{"PATH=/bin"}, "", ""},
  };
  std::string current = "C:";
  for (char c : std::filesystem::current_path().string()) {
    current += c == '/' ? '\\' : static_cast<char>(std::toupper(c));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host_path);
    host::program::start({c.environment, c.host_path, ""});
    std::string expected = c.expected.empty() ? current : c.expected;
    EXPECT_EQ(LOADPATH(kDest), expected.size());
    EXPECT_EQ(string_at(kDest), expected);
  }
}

}  // namespace
