// The DOS file services of the DOS machine against DOS's own answers. The
// host side prepares the folder: ZED.COM (stamped 2019-06-15 13:45:20),
// alpha.com, MID.COM, readme, longfilename.text (seen under a short name),
// BIG.DAT (65025 bytes) and SUB\INNER.TXT.
#include <cstddef>

#include "platform/dos_services.h"
#include "tests/dos/dostest/cases.h"
#include "tests/dos/dostest/raw.h"
#include "tests/dos/dostest/report.h"

namespace dostest {
namespace {

using namespace platform::dos;

// The search record must be DOS's 43 bytes: DOS fills it.
void search_record_layout() {
  // The offsets checked are those of the attribute, time, date, size and name; on a mismatch the
  // line shows the size and the offset of the size field.
  check(sizeof(ffblk) == 43 && offsetof(ffblk, ff_attrib) == 21 &&
            offsetof(ffblk, ff_ftime) == 22 && offsetof(ffblk, ff_fdate) == 24 &&
            offsetof(ffblk, ff_fsize) == 26 && offsetof(ffblk, ff_name) == 30,
        "the search record has DOS's 43-byte layout",
        Line()
            .text("size ")
            .number(sizeof(ffblk))
            .text(" size field at ")
            .number(offsetof(ffblk, ff_fsize)));
}

bool same_text(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

uint16_t text_length(const char* s) {
  uint16_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

// Accepts only names with no lower-case letters, at most one dot, a base of 1 to 8 characters and
// an extension of up to 3: "README" passes, while ".COM" fails for its empty base.
bool upper_case_8_3(const char* name) {
  uint16_t base = 0;
  uint16_t extension = 0;
  bool dot = false;
  for (const char* p = name; *p != '\0'; ++p) {
    if (*p >= 'a' && *p <= 'z') return false;
    if (*p == '.') {
      if (dot) return false;
      dot = true;
    } else {
      // Characters before the dot count toward the base and those after it toward the extension.
      ++(dot ? extension : base);
    }
  }
  return base >= 1 && base <= 8 && extension <= 3;
}

// The search gives what DOS gives, in DOS's order, record for record.
void search_matches_dos(const char* pattern) {
  ffblk mine;
  uint8_t dta[43];
  // The DTA is pointed at dta again before each raw find, so DOS's record lands in dta whatever
  // the calls in between did with the DTA.
  raw::set_dta(dta);
  uint16_t dos_result = raw::find(pattern, true);
  int16_t my_result = FINDFIRST(pattern, &mine, 0);
  uint16_t found = 0;
  Line seen;
  bool same = true;
  // Walks both searches in step and stops at the first mismatch or when either search runs out.
  while (same && dos_result == 0 && my_result == 0) {
    // Attribute, time, date and size, then the name up to its end.
    const auto* record = reinterpret_cast<const uint8_t*>(&mine);
    for (uint16_t i = 21; i < 30; ++i) same = same && record[i] == dta[i];
    // The name must also be upper-case 8.3, including the long file seen under its short name.
    same = same && same_text(mine.ff_name, reinterpret_cast<const char*>(dta + 30)) &&
           upper_case_8_3(mine.ff_name);
    seen.text(mine.ff_name).text(" ");
    ++found;
    raw::set_dta(dta);
    dos_result = raw::find(pattern, false);
    my_result = FINDNEXT(&mine);
  }
  // Both searches must end together: if one runs out before the other, the case fails even when
  // every record matched.
  same = same && (dos_result != 0) == (my_result != 0);
  check(same, "FINDFIRST and FINDNEXT give DOS's records in DOS's order",
        Line().text(pattern).text(": ").text(seen.c_str()));
  info(Line().text("found ").text(pattern).text(" ").number(found));
}

void searches() {
  // The patterns cover wildcards, a subdirectory, a name without an extension and a lower-case
  // name.
  const char* patterns[] = {"*.COM", "*.*", "M*.*", "SUB\\*.*", "README", "alpha.com"};
  for (const char* pattern : patterns) search_matches_dos(pattern);
  ffblk block;
  check(FINDFIRST("*.XYZ", &block, 0) == -1, "FINDFIRST without a match fails");
  check(FINDFIRST("NODIR\\*.*", &block, 0) == -1, "FINDFIRST in a missing directory fails");
  // SUB is a directory, and search attribute 0 leaves out directories, so there is no match.
  check(FINDFIRST("SUB", &block, 0) == -1, "attribute 0 finds no directory");
}

void stamps() {
  const int16_t mine = _OPEN("ZED.COM", kOpenReadOnly);
  const int16_t dos = raw::open("ZED.COM", 0);
  ftime stamp{};
  uint16_t time = 0;
  uint16_t date = 0;
  check(mine >= 0 && GETFTIME(mine, &stamp) == 0 && raw::file_stamp(dos, &time, &date),
        "GETFTIME reads a stamp");
  uint16_t words[2];
  static_assert(sizeof stamp == 4, "a stamp is two words");
  // The stamp's four bytes are copied as two words, to be compared with DOS's raw time and date
  // words.
  __builtin_memcpy(words, &stamp, sizeof stamp);
  check(words[0] == time && words[1] == date, "GETFTIME gives DOS's time and date words",
        Line()
            .text("mine ")
            .hex(words[0])
            .text(" ")
            .hex(words[1])
            .text(" DOS ")
            .hex(time)
            .text(" ")
            .hex(date));
  // DOS packs the hour in the top five bits of the time word, the minute in bits 5 to 10 and the
  // year since 1980 in the top seven bits of the date word; ZED.COM's 13:45 gives hour 13 and
  // minute 45.
  check(
      stamp.ft_hour == time >> 11 && stamp.ft_min == (time >> 5 & 63) && stamp.ft_year == date >> 9,
      "the stamp's fields unpack DOS's words");
  info(Line().text("stamp ZED.COM ").hex(time).text(" ").hex(date));
  _CLOSE(mine);
  raw::close(dos);

  const int16_t made = _CREAT("STAMPED.TMP", 0);
  const ftime wanted{10, 4, 3, 2, 1, 21};  // 2001-01-02 03:04:20
  check(made >= 0 && SETFTIME(made, &wanted) == 0, "SETFTIME hands a stamp to DOS");
  __builtin_memcpy(words, &wanted, sizeof wanted);
  info(Line().text("setftime ").hex(words[0]).text(" ").hex(words[1]));
  _CLOSE(made);
  UNLINK("STAMPED.TMP");
}

void errors() {
  struct Case {
    const char* name;
    bool failed;
  };
  // Each call runs, in order, as the array is built, and only whether it failed is kept.
  const Case cases[] = {
      {"_OPEN of a missing file fails", _OPEN("NOSUCH.COM", kOpenReadOnly) == -1},
      {"_CREAT in a missing directory fails", _CREAT("NODIR\\X.TMP", 0) == -1},
      {"UNLINK of a missing file fails", UNLINK("NOSUCH.COM") == -1},
      {"FOPEN of a missing file fails", FOPEN("NOSUCH.COM", "r") == nullptr},
      {"CHDIR to a missing directory fails", CHDIR("NODIR") == -1},
      {"RENAME of a missing file fails", RENAME("NOSUCH.A", "X.B") == -1},
  };
  for (const Case& c : cases) check(c.failed, c.name);
  // The DOS error code of the failed call, in ERRNO.
  struct Coded {
    const char* name;
    int16_t (*call)();
    int16_t error;
  };
  const Coded coded[] = {
      {"ERRNO after opening a missing file", [] { return _OPEN("NOSUCH.COM", kOpenReadOnly); },
       kErrorFileNotFound},
      {"ERRNO after opening in a missing directory",
       [] { return _OPEN("NODIR\\X.COM", kOpenReadOnly); }, kErrorPathNotFound},
      {"ERRNO after creating in a missing directory", [] { return _CREAT("NODIR\\X.TMP", 0); },
       kErrorPathNotFound},
      {"ERRNO after closing a handle not open", [] { return _CLOSE(77); }, kErrorInvalidHandle},
  };
  for (const Coded& c : coded) {
    // ERRNO is cleared first, so the value read afterwards can only have come from this call.
    ERRNO = 0;
    const int16_t result = c.call();
    check(result == -1 && ERRNO == c.error, c.name,
          Line()
              .text("result ")
              .hex(static_cast<uint16_t>(result))
              .text(" ERRNO ")
              .hex(static_cast<uint16_t>(ERRNO)));
  }
}

void fill(uint8_t* bytes, uint16_t count, uint8_t seed) {
  // Byte i gets seed + 7i modulo 256: with seed 3 the bytes run 3, 10, 17 and so on, and byte 37
  // wraps from 262 to 6.
  for (uint16_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
}

bool raw_file_is(const char* name, const uint8_t* bytes, uint16_t count) {
  // A single read of up to 400 bytes; the file matches only when exactly count bytes come back and
  // each one equals bytes.
  static uint8_t back[400];
  const int16_t handle = raw::open(name, 0);
  if (handle < 0) return false;
  const uint16_t got = raw::read(handle, back, sizeof back);
  raw::close(handle);
  if (got != count) return false;
  for (uint16_t i = 0; i < count; ++i)
    if (back[i] != bytes[i]) return false;
  return true;
}

void handles_and_streams() {
  static uint8_t bytes[300];
  fill(bytes, sizeof bytes, 3);
  const int16_t handle = _CREAT("NEW.TMP", 0);
  int16_t error = -1;
  // Without a handle nothing is written and written stays 0, so the check below fails.
  const uint16_t written = handle >= 0 ? WRITE_HANDLE(handle, bytes, sizeof bytes, &error) : 0;
  // _CLOSE runs only when the earlier conditions hold, because && stops at the first false one.
  check(handle >= 0 && written == sizeof bytes && error == 0 && _CLOSE(handle) == 0,
        "_CREAT, WRITE_HANDLE and _CLOSE write a file");
  check(raw_file_is("NEW.TMP", bytes, sizeof bytes), "DOS reads back what was written");

  const uint8_t words[6] = {0x40, 0x02, 0x07, 0x00, 0x34, 0x12};
  Stream* stream = FOPEN("NEW.TMP", "r+b");
  // FSEEK origin 0 counts from the file's start; bytes 262 to 267 are overwritten in place, and
  // the r+b mode keeps the rest of the file.
  check(stream != nullptr && FSEEK(stream, 262, 0) == 0 && FWRITE(words, 6, 1, stream) == 1 &&
            FCLOSE(stream) == 0,
        "a stream opened r+b writes at an offset");
  // The expected copy is patched in the same way, so the read-back compares all 300 bytes.
  for (uint16_t i = 0; i < 6; ++i) bytes[262 + i] = words[i];
  check(raw_file_is("NEW.TMP", bytes, sizeof bytes), "the stream changed those six bytes only");
  uint8_t back[6] = {};
  stream = FOPEN("NEW.TMP", "rb");
  check(stream != nullptr && FSEEK(stream, 262, 0) == 0 && FREAD(back, 6, 1, stream) == 1 &&
            back[0] == 0x40 && back[5] == 0x12 && FCLOSE(stream) == 0,
        "a stream reads at an offset");
}

void temporary_files() {
  char path[80] = ".\\";
  // CREATTEMP receives the directory ".\\" and must append the new file's name after it, which the
  // check below tests.
  const int16_t handle = CREATTEMP(path);
  check(handle >= 0 && text_length(path) > 2 && path[0] == '.' && path[1] == '\\',
        "CREATTEMP makes a file and appends its name", Line().text(path));
  uint8_t dta[43];
  raw::set_dta(dta);
  check(raw::find(path, true) == 0, "DOS finds the temporary file", Line().text(path));
  static const uint8_t five[5] = {1, 2, 3, 4, 5};
  int16_t error = 0;
  WRITE_HANDLE(handle, five, sizeof five, &error);
  _CLOSE(handle);
  // NEW.TMP still exists from handles_and_streams, so this rename has to replace it.
  check(RENAME(path, "NEW.TMP") == 0, "RENAME replaces an existing file");
  check(raw_file_is("NEW.TMP", five, sizeof five), "the renamed file holds the new bytes");
  raw::set_dta(dta);
  check(raw::find(path, true) != 0, "the temporary name is gone after the rename");
  check(UNLINK("NEW.TMP") == 0, "UNLINK deletes a file");
  raw::set_dta(dta);
  check(raw::find("NEW.TMP", true) != 0, "DOS no longer finds the deleted file");
}

void directories() {
  char where[64] = {};
  // The checks expect raw::current_directory to give the path without a drive or leading
  // backslash: "SUB" here, and an empty string at the root.
  check(CHDIR("SUB") == 0 && raw::current_directory(where) && same_text(where, "SUB"),
        "CHDIR changes DOS's current directory", Line().text(where));
  ffblk block;
  // INNER.TXT exists only under SUB, so finding it shows the search uses the new current
  // directory.
  check(FINDFIRST("INNER.TXT", &block, 0) == 0, "the search looks in the current directory");
  check(CHDIR("\\") == 0 && raw::current_directory(where) && where[0] == '\0',
        "CHDIR backslash goes to the root", Line().text(where));
}

void path_splitting() {
  struct Case {
    const char* path;
    int16_t flags;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
  };
  // The flags report which parts the path held; the directory keeps its trailing backslash and the
  // extension its dot, and an empty path gives 0 with all parts empty.
  const Case cases[] = {
      {"AUDIOSEL.COM", kFilename | kExtension, "", "", "AUDIOSEL", ".COM"},
      {"*.COM", kWildcards | kFilename | kExtension, "", "", "*", ".COM"},
      {"C:\\DRIVERS\\SB16.COM", kDrive | kDirectory | kFilename | kExtension, "C:", "\\DRIVERS\\",
       "SB16", ".COM"},
      {".\\", kDirectory, "", ".\\", "", ""},
      {"", 0, "", "", "", ""},
  };
  for (const Case& c : cases) {
    char drive[kMaxDrive];
    char dir[kMaxDir];
    char name[kMaxFile];
    char ext[kMaxExt];
    const int16_t flags = FNSPLIT(c.path, drive, dir, name, ext);
    check(flags == c.flags && same_text(drive, c.drive) && same_text(dir, c.dir) &&
              same_text(name, c.name) && same_text(ext, c.ext),
          "FNSPLIT splits a path",
          Line()
              .text(c.path)
              .text(": ")
              .hex(static_cast<uint16_t>(flags))
              .text(" ")
              .text(drive)
              .text("|")
              .text(dir)
              .text("|")
              .text(name)
              .text("|")
              .text(ext));
  }
}

}  // namespace

void file_cases() {
  // Order matters: handles_and_streams leaves NEW.TMP for temporary_files to rename over, and
  // directories changes the current directory only after the searches, which expect the folder's
  // top.
  search_record_layout();
  searches();
  stamps();
  errors();
  handles_and_streams();
  temporary_files();
  directories();
  path_splitting();
}

}  // namespace dostest
