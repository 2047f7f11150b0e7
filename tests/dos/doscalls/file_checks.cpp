// File routines on DOS's own handles, names, searches and directories. The
// fixture files are made and read back with the machine's handle services,
// not with the routines under test; transfers are watched on INT 21h.
#include "doscalls/doscalls.h"
#include "platform/dos_services.h"
#include "platform/doscalls_services.h"
#include "platform/format.h"
#include "platform/text.h"
#include "tests/dos/doscalls/checks.h"
#include "tests/dos/doscalls/far.h"
#include "tests/dos/doscalls/hooks.h"
#include "tests/dos/doscalls/report.h"
#include "tests/unit/doscalls_cases.h"
#include "tests/unit/doscalls_memory_pair.h"

namespace calls_test {
namespace {

using namespace doscalls;
using namespace tonark::doscalls_cases;
using namespace memory_pair;
namespace dos = platform::dos;

// The null far pointer. As MFOPEN's size pointer it asks for no size; as a loader's result it
// means failure.
constexpr FarPtr kNull = {0, 0};
// Error codes that fail_transfer makes the watched INT 21h transfer report.
constexpr uint16_t kReadFault = 0x1E;
constexpr uint16_t kWriteFault = 0x1D;

// Names and small records for the routines, in a block of their own.
uint16_t names_segment;
// Offsets in the 0x800-byte names block. A name gets 0x10..0xFF, room enough for the 100-byte long
// name and its terminator, and the records sit apart from it.
FarPtr name_at() { return {0x0010, names_segment}; }
FarPtr other_name_at() { return {0x0100, names_segment}; }
FarPtr size_at() { return {0x0200, names_segment}; }
FarPtr segret_at() { return {0x0210, names_segment}; }
FarPtr dest_at() { return {0x0300, names_segment}; }
// The transfer area: 80000 bytes from offset 0.
uint16_t buffer_segment;
FarPtr buffer() { return {0, buffer_segment}; }

FarPtr name(const char* text) { return put_string(name_at(), text); }

// Little-endian: the low word is at p, the high word at p + 2.
uint32_t dword_at(FarPtr p) {
  return platform::machine::PEEKW(p) |
         static_cast<uint32_t>(platform::machine::PEEKW(offset_by(p, 2))) << 16;
}

// Made with _CREAT, which empties an existing file. True only when every byte went out and the
// close worked.
bool write_file(const char* file, const char* content, uint16_t count) {
  int16_t handle = dos::_CREAT(file, 0);
  if (handle < 0) return false;
  int16_t error;
  uint16_t written = dos::WRITE_HANDLE(handle, content, count, &error);
  return dos::_CLOSE(handle) == 0 && written == count;
}

// Byte k of the file is pattern_byte(k), written in 512-byte pieces. So pattern_equal on a buffer
// filled from offset 0 compares position by position.
bool write_pattern_file(const char* file, uint32_t size) {
  int16_t handle = dos::_CREAT(file, 0);
  if (handle < 0) return false;
  uint8_t piece[512];
  bool ok = true;
  for (uint32_t done = 0; done < size && ok;) {
    uint16_t count = size - done < sizeof piece ? static_cast<uint16_t>(size - done) : 512;
    for (uint16_t i = 0; i < count; ++i) piece[i] = pattern_byte(done + i);
    int16_t error;
    ok = dos::WRITE_HANDLE(handle, piece, count, &error) == count;
    done += count;
  }
  return dos::_CLOSE(handle) == 0 && ok;
}

// The file holds exactly `count` bytes of `content`; null: no such file.
bool file_holds(const char* file, const char* content, uint16_t count) {
  // One read of at most 80 bytes, so longer contents can never match. A file longer than `count`
  // makes got differ from it.
  int16_t handle = dos::_OPEN(file, dos::kOpenReadOnly);
  if (content == nullptr) {
    if (handle >= 0) dos::_CLOSE(handle);
    return handle < 0;
  }
  if (handle < 0) return false;
  char data[80];
  int16_t error;
  uint16_t got = dos::READ_HANDLE(handle, data, sizeof data, &error);
  dos::_CLOSE(handle);
  if (got != count) return false;
  for (uint16_t i = 0; i < count; ++i) {
    if (data[i] != content[i]) return false;
  }
  return true;
}

bool file_holds_pattern(const char* file, uint32_t size) {
  int16_t handle = dos::_OPEN(file, dos::kOpenReadOnly);
  if (handle < 0) return false;
  uint8_t piece[512];
  uint32_t done = 0;
  bool ok = true;
  for (;;) {
    int16_t error;
    uint16_t got = dos::READ_HANDLE(handle, piece, sizeof piece, &error);
    // A read of nothing ends the loop. A file shorter or longer than `size` then fails on done.
    if (got == 0) break;
    for (uint16_t i = 0; i < got; ++i) ok = ok && piece[i] == pattern_byte(done + i);
    done += got;
  }
  dos::_CLOSE(handle);
  return ok && done == size;
}

// Type 1 is used for files that exist, 0 where the checks expect the file to be made. No size is
// asked for.
uint16_t open(const char* file, uint16_t type = 1) { return MFOPEN(name(file), kNull, type); }

bool transfers_were(const uint16_t* chunks, uint16_t count) {
  // The hook's record must match in count and in each size, order included.
  if (hook_transfer_count != count) return false;
  for (uint16_t i = 0; i < count; ++i) {
    if (hook_transfer_sizes[i] != chunks[i]) return false;
  }
  return true;
}

void size_case(uint32_t size) {
  char text[16];
  // Sizes and handles serve as case names, written in decimal.
  platform::text::format(text, sizeof text, "%lu", static_cast<unsigned long>(size));
  case_name(text);
}

void chunked_transfers() {
  group("MFREAD chunks");
  for (const Chunking& c : kChunkings) {
    size_case(c.size);
    write_pattern_file("DATA.BIN", c.size);
    uint16_t handle = open("DATA.BIN");
    if (!check(handle != 0, "opened")) continue;
    clear_transfers();
    // The size goes as a low and a high word: 70000 is 0x11170, so 4464 and 1.
    check_equal(MFREAD(buffer(), c.size & 0xFFFF, c.size >> 16, handle), 1, "result");
    check(transfers_were(c.chunks, c.chunk_count), "the chunks");
    check(pattern_equal(buffer(), c.size), "the bytes");
    check_equal(MFCLOSE(handle), 1, "MFCLOSE");
  }
  group("MFWRITE chunks");
  for (const Chunking& c : kChunkings) {
    size_case(c.size);
    put_pattern(buffer(), c.size);
    uint16_t handle = open("OUT.BIN", 0);
    if (!check(handle != 0, "created")) continue;
    clear_transfers();
    check_equal(MFWRITE(buffer(), c.size & 0xFFFF, c.size >> 16, handle), 1, "result");
    check(transfers_were(c.chunks, c.chunk_count), "the chunks");
    check_equal(MFCLOSE(handle), 1, "MFCLOSE");
    check(file_holds_pattern("OUT.BIN", c.size), "the file");
  }
  group("MFREAD past the end");
  write_pattern_file("DATA.BIN", 40000);
  uint16_t handle = open("DATA.BIN");
  clear_transfers();
  // A 40000-byte file asked for 70000 bytes. The second 32768-byte chunk gets only 7232 bytes, the
  // read stops there with 0, and the 40000 bytes that exist are still in the buffer.
  check_equal(MFREAD(buffer(), 70000 & 0xFFFF, 70000 >> 16, handle), 0, "result");
  const uint16_t two[] = {32768, 32768};
  check(transfers_were(two, 2), "stops at the short chunk");
  check(pattern_equal(buffer(), 40000), "the bytes");
  MFCLOSE(handle);
}

void failed_transfers() {
  struct Case {
    const char* why;
    bool write;
    uint16_t error;  // 0: a short write
  };
  // Each case fails the first transfer. Error 0 makes it a short write, as a full disk gives.
  const Case cases[] = {{"read fault", false, kReadFault},
                        {"write fault", true, kWriteFault},
                        {"disk full", true, 0}};
  group("failed transfers");
  for (const Case& c : cases) {
    case_name(c.why);
    write_pattern_file("DATA.BIN", 70000);
    uint16_t handle = open("DATA.BIN");
    clear_transfers();
    fail_transfer(0, c.error);
    uint16_t result = c.write ? MFWRITE(buffer(), 70000 & 0xFFFF, 70000 >> 16, handle)
                              : MFREAD(buffer(), 70000 & 0xFFFF, 70000 >> 16, handle);
    check_equal(result, 0, "result");
    const uint16_t one[] = {32768};
    // Only the failed chunk may be seen: the routine must not go on after it.
    check(transfers_were(one, 1), "no chunk after it");
    clear_transfers();
    MFCLOSE(handle);
  }
}

void positions() {
  group("empty write sets the end");
  write_file("DATA.BIN", "ABCDEF", 6);
  uint16_t handle = open("DATA.BIN");
  // Puts the handle at byte 2. A write of no bytes there must cut the file to "AB".
  check_equal(MFSEEK(handle, 2, 0), 2, "MFSEEK");
  check_equal(MFWRITE(buffer(), 0, 0, handle), 1, "MFWRITE");
  MFCLOSE(handle);
  check(file_holds("DATA.BIN", "AB", 2), "the file");

  group("MFSEEK MFPOS");
  write_pattern_file("DATA.BIN", 70000);
  handle = open("DATA.BIN");
  // The offset is given as low word 5 and high word 1, so 65541. A 4-byte read then leaves MFPOS
  // at 65545.
  check_equal(MFSEEK(handle, 0x0005, 0x0001), 65541, "MFSEEK");
  check_equal(MFPOS(handle), 65541, "MFPOS");
  check_equal(MFREAD(buffer(), 4, 0, handle), 1, "MFREAD");
  for (uint16_t i = 0; i < 4; ++i) {
    check_equal(platform::machine::PEEKB(offset_by(buffer(), i)), pattern_byte(65541 + i),
                "byte read");
  }
  check_equal(MFPOS(handle), 65545, "MFPOS after");
  MFCLOSE(handle);

  group("rejected handles");
  // Handles that no file has. Every routine must fail, and MFPOS must give 0xFFFFFFFF.
  const uint16_t rejected_handles[] = {99, 0xFFFF};
  for (uint16_t rejected : rejected_handles) {
    size_case(rejected);
    check_equal(MFREAD(buffer(), 10, 0, rejected), 0, "MFREAD");
    check_equal(MFWRITE(buffer(), 10, 0, rejected), 0, "MFWRITE");
    check_equal(MFCLOSE(rejected), 0, "MFCLOSE");
    check_equal(MFSEEK(rejected, 5, 0), 0, "MFSEEK");
    check(MFPOS(rejected) == 0xFFFFFFFFu, "MFPOS");
  }
}

void openings() {
  group("MFOPEN");
  for (const Opening& c : kOpenings) {
    char text[40];
    platform::text::format(text, sizeof text, "%s type %X", c.existing ? c.existing : "none",
                           c.type);
    case_name(text);
    // Each case starts from a known state: the file is removed, then made again only when the
    // table gives content for it.
    dos::UNLINK("FILE.DAT");
    if (c.existing) write_file("FILE.DAT", c.existing, platform::text::length(c.existing));
    FarPtr rsize =
        c.size_at_offset_zero ? FarPtr{0, static_cast<uint16_t>(names_segment + 0x40)} : size_at();
    // Marker bytes that must stay when no size is to be stored.
    put_bytes(rsize, "\xAA\xAA\xAA\xAA", 4);
    uint16_t handle = MFOPEN(name("FILE.DAT"), rsize, c.type);
    check_equal(handle != 0, c.opens, "opened");
    if (!c.opens) {
      check(bytes_equal(rsize, "\xAA\xAA\xAA\xAA", 4), "no size stored");
      check(file_holds("FILE.DAT", nullptr, 0), "no file made");
      continue;
    }
    // The stored size, read back little-endian, must match the table, and the new handle must
    // stand at position 0.
    check_equal(static_cast<int32_t>(dword_at(rsize)), static_cast<int32_t>(c.size_stored), "size");
    check_equal(static_cast<int32_t>(MFPOS(handle)), 0, "position");
    check_equal(MFCLOSE(handle), 1, "MFCLOSE");
    check(file_holds("FILE.DAT", c.content_after, platform::text::length(c.content_after)),
          "the file");
  }
  group("MFOPEN null size pointer");
  write_file("FILE.DAT", "0123456789", 10);
  char vector0[4];
  // The four bytes at 0000:0000 are copied before the call, so the check can show that a null size
  // pointer wrote nothing there.
  for (uint16_t i = 0; i < 4; ++i) vector0[i] = platform::machine::PEEKB({i, 0});
  uint16_t handle = MFOPEN(name("FILE.DAT"), kNull, 1);
  check(handle != 0, "opened");
  check(bytes_equal({0, 0}, vector0, 4), "nothing at 0000:0000");
  MFCLOSE(handle);
}

void loaders() {
  group("FLOAD");
  write_pattern_file("DATA.BIN", 70000);
  // The checks below expect the loaded block at this offset, as the memory pair handed it out, and
  // read the bytes asked for from `requested`.
  block_offset = 4;
  clear_transfers();
  FarPtr block = FLOAD(name("DATA.BIN"), size_at());
  if (check(block.segment != 0, "loaded")) {
    check_equal(block.offset, 4, "offset as MEMALLOC gave it");
    check_equal(requested, 70000, "asked for");
    check_equal(static_cast<int32_t>(dword_at(size_at())), 70000, "size");
    // 70000 bytes come in three pieces: 32768, 32768 and 4464.
    const uint16_t three[] = {32768, 32768, 4464};
    check(transfers_were(three, 3), "the pieces");
    check(pattern_equal(block, 70000), "the bytes");
    setup::MEMFREE(block);
  }

  group("FLOADPARA");
  write_pattern_file("DATA.BIN", 40000);
  for (const Paragraph& c : kParagraphs) {
    size_case(c.offset);
    block_offset = c.offset;
    block = FLOADPARA(name("DATA.BIN"), size_at(), segret_at());
    if (!check(block.segment != 0, "loaded")) continue;
    check_equal(block.offset, c.offset, "the block as allocated");
    // FLOADPARA asks for 16 bytes more than the file holds. SEGRET must be the block's segment
    // plus the table's paragraphs_on, and the data must start at SEGRET:0.
    check_equal(requested, 40000 + 16, "asked for");
    check_equal(static_cast<int32_t>(dword_at(size_at())), 40000, "size");
    const uint16_t segret = platform::machine::PEEKW(segret_at());
    check_equal(segret, block.segment + c.paragraphs_on, "SEGRET");
    check(pattern_equal({0, segret}, 40000), "the bytes");
    setup::MEMFREE(block);
  }
  // Later loads get their blocks at offset 0 again.
  block_offset = 0;

  group("FLOAD size pointer at offset 0");
  write_file("DATA.BIN", "abc", 3);
  // Offset 0, at the block's byte 0x400. Its marker bytes must stay, while the load itself still
  // works.
  FarPtr zero_offset = {0, static_cast<uint16_t>(names_segment + 0x40)};
  put_bytes(zero_offset, "\xAA\xAA\xAA\xAA", 4);
  block = FLOAD(name("DATA.BIN"), zero_offset);
  check(block.segment != 0, "loaded");
  check(bytes_equal(zero_offset, "\xAA\xAA\xAA\xAA", 4), "no size stored");
  check(bytes_equal(block, "abc", 3), "the bytes");
  setup::MEMFREE(block);

  group("FLOAD failures");
  // A missing file must fail before any memory is asked for.
  memalloc_calls = 0;
  block = FLOAD(name("MISSING.BIN"), size_at());
  check(block.segment == 0 && block.offset == 0, "no file: null");
  check_equal(memalloc_calls, 0, "no memory asked for");
  refuse_memory = true;
  block = FLOADPARA(name("DATA.BIN"), size_at(), segret_at());
  refuse_memory = false;
  check(block.segment == 0, "no memory: null");
  // DATA.BIN now holds 3 bytes, so 3 + 16 were asked for before the refusal. MDELETE must then
  // succeed on it.
  check_equal(requested, 3 + 16, "asked for");
  check_equal(MDELETE(name("DATA.BIN")), 1, "the file was closed again");

  group("FLOAD read fails");
  write_pattern_file("DATA.BIN", 70000);
  const bool loaders_para[] = {false, true};
  for (bool para : loaders_para) {
    case_name(para ? "FLOADPARA" : "FLOAD");
    freed = 0;
    clear_transfers();
    // The first piece fails. The loader must give its block back once, leave the SEGRET marker
    // alone and read nothing more.
    fail_transfer(0, kReadFault);
    put_bytes(segret_at(), "\xAA\xAA", 2);
    block = para ? FLOADPARA(name("DATA.BIN"), size_at(), segret_at())
                 : FLOAD(name("DATA.BIN"), size_at());
    check(block.segment == 0 && block.offset == 0, "null");
    check_equal(freed, 1, "the block given back");
    check(bytes_equal(segret_at(), "\xAA\xAA", 2), "no SEGRET");
    const uint16_t one[] = {32768};
    check(transfers_were(one, 1), "no piece after it");
    clear_transfers();
  }

  group("FLOAD of a device");
  put_bytes({0, buffer_segment}, "\x5A\x5A\x5A\x5A", 4);
  block = FLOAD(name("NUL"), size_at());
  // A device opens like a file but reports a size of 0. A block, if one came back, is given back.
  check_equal(static_cast<int32_t>(dword_at(size_at())), 0, "NUL claims no size");
  if (block.segment != 0) setup::MEMFREE(block);
}

void names() {
  group("names");
  write_file("OLD.TXT", "old", 3);
  write_file("KEEP.TXT", "keep", 4);
  check_equal(IFEXISTS(name("OLD.TXT")), 1, "IFEXISTS of a file");
  check_equal(IFEXISTS(name("NONE.TXT")), 0, "IFEXISTS of none");
  // Renaming onto an existing name must fail and leave both files as they were.
  check_equal(MRENAME(name("OLD.TXT"), put_string(other_name_at(), "KEEP.TXT")), 0,
              "MRENAME onto a file");
  check(file_holds("KEEP.TXT", "keep", 4), "the file renamed onto stays");
  check(file_holds("OLD.TXT", "old", 3), "the file to rename stays");
  check_equal(MRENAME(name("OLD.TXT"), put_string(other_name_at(), "NEW.TXT")), 1, "MRENAME");
  check(file_holds("NEW.TXT", "old", 3), "renamed");
  // MDELETE("new.txt") below reaches NEW.TXT, so lower case finds the same files; "old.txt"
  // finding nothing shows the rename took the old name away.
  check_equal(IFEXISTS(name("old.txt")), 0, "the old name is gone");
  check_equal(MRENAME(name("OLD.TXT"), put_string(other_name_at(), "X.TXT")), 0, "MRENAME of none");
  check_equal(MDELETE(name("new.txt")), 1, "MDELETE");
  check(file_holds("NEW.TXT", nullptr, 0), "deleted");
  check_equal(MDELETE(name("NEW.TXT")), 0, "MDELETE of none");

  group("names too long");
  char long_name[101];
  platform::text::fill_bytes(long_name, 'A', 100);
  long_name[100] = '\0';
  // A 100-byte name fits the name area, but both routines must refuse it.
  check_equal(IFEXISTS(name(long_name)), 0, "IFEXISTS");
  check_equal(MFOPEN(name(long_name), kNull, 0), 0, "MFOPEN");
}

// In FIND, a directory of the test directory that holds only the
// directory D.COM: this program's own file is not found there.
void search() {
  group("FINDFILE");
  // When the FIND directory is missing, this counts as a failed check and the group ends there.
  if (!check(dos::CHDIR("FIND") == 0, "into FIND")) return;
  // DOS gives the files in the order of the directory: A.COM first.
  write_file("A.COM", "", 0);
  write_file("b.com", "", 0);
  write_file("C.TXT", "", 0);
  for (const SearchStep& s : kSearchSteps) {
    case_name(s.name);
    // 13 bytes of 0x7F, so a name field left unwritten or unterminated shows in the comparison.
    fill(dest_at(), 0x7F, 13);
    // Only a first step passes the pattern; a null pattern goes on with the search already begun.
    FarPtr pattern = s.first ? name(kSearchPattern) : kNull;
    check_equal(FINDFILE(pattern, dest_at()), s.found, "found");
    check(string_equal(dest_at(), s.name), "the name field");
  }
  // A fresh search that matches nothing must return 0.
  check_equal(FINDFILE(name("*.XYZ"), dest_at()), 0, "nothing found");
  dos::CHDIR("..");
}

// "C:\DIR", the test directory as DOS names it.
void test_directory(char* text) {
  // The drive letter is always C. GET_CURRENT_DIRECTORY is asked for drive 0 and writes its path
  // after "C:\".
  text[0] = 'C';
  text[1] = ':';
  text[2] = '\\';
  platform::doscalls_services::GET_CURRENT_DIRECTORY(0, text + 3);
}

// Back on the test directory's drive and in it.
void back_to(const char* base) {
  // 'C' gives drive 2. CHDIR gets the path from its backslash on.
  platform::doscalls_services::SET_DRIVE(static_cast<uint8_t>(base[0] - 'A'));
  dos::CHDIR(base + 2);
}

bool now_in(const char* base, const char* relative) {
  char expected[80];
  platform::text::copy(expected, base);
  if (relative[0] != '\0') {
    platform::text::append(expected, "\\");
    platform::text::append(expected, relative);
  }
  // Upper-cased for the comparison. An empty relative path means the test directory itself.
  for (char* c = expected; *c != '\0'; ++c) *c = static_cast<char>(platform::text::upper(*c));
  char here[80];
  test_directory(here);
  return platform::text::equal(here, expected);
}

void directories() {
  char base[80];
  test_directory(base);

  group("CURRENTPATH");
  check_equal(CURRENTPATH(dest_at()), platform::text::length(base), "length");
  check(string_equal(dest_at(), base), "the text");

  group("CHANGEDIRECTORY");
  for (const DirectoryChange& c : kDirectoryChanges) {
    case_name(c.path);
    char path[80] = "";
    // Cases marked after_test_directory become absolute paths that start from base.
    if (c.after_test_directory) platform::text::copy(path, base);
    platform::text::append(path, c.path);
    check_equal(CHANGEDIRECTORY(name(path)), c.result, "result");
    check(now_in(base, c.now_in), "the directory now");
    // Every case puts the drive and directory back, so the next one starts from base whatever
    // CHANGEDIRECTORY did.
    back_to(base);
  }
  case_name("C:\\");
  check_equal(CHANGEDIRECTORY(name("C:\\")), 1, "result");
  // In the root the path is just "C:\", 3 bytes.
  check_equal(CURRENTPATH(dest_at()), 3, "CURRENTPATH in the root");
  check(string_equal(dest_at(), "C:\\"), "the root");
  back_to(base);
}

void program_path() {
  char base[80];
  test_directory(base);
  group("LOADPATH of this program");
  // The checks expect LOADPATH to give the test directory as this program's own.
  check_equal(LOADPATH(dest_at()), platform::text::length(base), "length");
  check(string_equal(dest_at(), base), "its directory");

  group("LOADPATH environments");
  const uint16_t psp = platform::doscalls_services::PSP_SEGMENT();
  // The PSP's environment word is pointed at a scratch block for these cases and set back before
  // that block is freed.
  const FarPtr environment_word = {platform::doscalls_services::kEnvironmentWord, psp};
  const uint16_t own = platform::machine::PEEKW(environment_word);
  const uint16_t fake = scratch(2048);
  if (!check(fake != 0, "a block for the environments")) return;
  platform::machine::POKEW(environment_word, fake);
  for (const Environment& c : kEnvironments) {
    case_name(c.why);
    fill({0, fake}, 'V', c.filler);
    put_bytes({c.filler, fake}, c.block, c.block_bytes);
    // Each case lays down `filler` bytes of 'V', then its block, then 16 zero bytes. dest is
    // filled with 'x' so stray bytes show, and a null expectation means the test directory.
    fill({static_cast<uint16_t>(c.filler + c.block_bytes), fake}, 0, 16);
    fill(dest_at(), 'x', 80);
    const char* expected = c.expected != nullptr ? c.expected : base;
    check_equal(LOADPATH(dest_at()), platform::text::length(expected), "length");
    check(string_equal(dest_at(), expected), "the text");
  }
  platform::machine::POKEW(environment_word, own);
  free_scratch(fake);
}

}  // namespace

void file_checks() {
  names_segment = scratch(0x800);
  // 5001 paragraphs, the 80000 bytes that buffer() promises.
  buffer_segment = platform::doscalls_services::ALLOCATE_MEMORY(80000 / 16 + 1);
  if (!check(names_segment != 0 && buffer_segment != 0, "scratch memory")) {
    return;
  }
  // Transfers are watched only while the groups that check chunks and loads run, and the watch
  // stops before the name and directory groups.
  watch_transfers();
  chunked_transfers();
  failed_transfers();
  positions();
  openings();
  loaders();
  stop_watching_transfers();
  names();
  search();
  directories();
  program_path();
}

}  // namespace calls_test
