// The cases of the DOS call library's tests, shared by the host tests
// (tests/unit/doscalls_*_test.cpp) and the DOS-side test program
// (tests/dos/doscalls/), so that both machines answer the same table. Plain
// data only: the DOS program has no standard library.
#pragma once
#include <cstdint>

namespace tonark::doscalls_cases {

// MFREAD and MFWRITE: the DOS transfers a count is moved in.
struct Chunking {
  uint32_t size;
  uint16_t chunks[3];
  uint8_t chunk_count;
};
inline constexpr Chunking kChunkings[] = {
    {0, {0}, 1},
    {1, {1}, 1},
    {32767, {32767}, 1},
    {32768, {32768}, 1},
    {32769, {32768, 1}, 2},
    {70000, {32768, 32768, 4464}, 3},
};

// The bytes of a test file: every value, in a pattern that does not repeat
// every 32768 bytes, so a misplaced chunk shows.
inline constexpr uint8_t pattern_byte(uint32_t i) { return (i * 7 + i / 251) & 0xFF; }

// MFOPEN: what it does to a file that exists (or not) for a type.
struct Opening {
  const char* existing;  // null: no file
  uint16_t type;
  bool size_at_offset_zero;  // RSIZE has offset 0 (and a segment): not null
  bool opens;
  uint32_t size_stored;
  const char* content_after;  // null: no file afterwards
};
inline constexpr Opening kOpenings[] = {
    {"0123456789", 1, false, true, 10, "0123456789"},
    {"0123456789", 0xFF01, false, true, 10, "0123456789"},
    {"0123456789", 0, false, true, 0, ""},       // cut to length 0
    {"0123456789", 0x0100, false, true, 0, ""},  // only the low byte counts
    {nullptr, 0, false, true, 0, ""},            // created
    {nullptr, 1, false, false, 0, nullptr},      // nothing to open
    {"0123456789", 1, true, true, 10, "0123456789"},
};

// FLOADPARA: a block at this offset has its data this many paragraphs on.
struct Paragraph {
  uint16_t offset;
  uint16_t paragraphs_on;  // (offset + 15) / 16
};
inline constexpr Paragraph kParagraphs[] = {{0, 0}, {1, 1}, {4, 1}, {15, 1}, {16, 1}, {17, 2}};

// FINDFILE over A.COM, b.com, C.TXT and a directory D.COM, pattern *.COM:
// A.COM is found first (on DOS, whose search keeps the directory's order,
// because it was made first).
struct SearchStep {
  bool first;
  uint16_t found;
  const char* name;  // the name field afterwards
};
inline constexpr const char* kSearchPattern = "*.COM";
inline constexpr SearchStep kSearchSteps[] = {
    {true, 1, "A.COM"}, {false, 1, "B.COM"}, {false, 0, "B.COM"}};

// CHANGEDIRECTORY from the test directory, which holds Sub\Inner (DOS
// shows it in upper case).
struct DirectoryChange {
  const char* path;
  bool after_test_directory;  // the path follows the test directory's "C:\..."
  uint16_t result;
  const char* now_in;  // relative to the test directory ("" it)
};
inline constexpr DirectoryChange kDirectoryChanges[] = {
    {"SUB", false, 1, "Sub"},   {"sub\\inner", false, 1, "Sub\\Inner"},
    {"c:sub", false, 1, "Sub"}, {"\\SUB\\INNER", true, 1, "Sub\\Inner"},
    {"C:", false, 0, ""},       // no directory part: DOS refuses it
    {"Q:\\", false, 0, ""},     // no drive Q:
    {"1:\\SUB", false, 0, ""},  // not a drive letter
    {"MISSING", false, 0, ""},
};

// LOADPATH over environment blocks as DOS leaves them, byte for byte,
// after `filler` bytes of 'V' (one long variable).
struct Environment {
  const char* why;
  uint16_t filler;
  const char* block;
  uint16_t block_bytes;
  const char* expected;  // null: CURRENTPATH's answer
};
#define TONARK_BLOCK(text) text, sizeof(text) - 1
inline constexpr Environment kEnvironments[] = {
    {"usual", 0, TONARK_BLOCK("A=1\0B=2\0\0\1\0C:\\GAMES\\PLAY.EXE\0"), "C:\\GAMES"},
    {"root", 0, TONARK_BLOCK("A=1\0\0\1\0C:\\PLAY.EXE\0"), "C:"},
    {"no variables", 0, TONARK_BLOCK("\0\1\0C:\\X\\Y.COM\0"), "C:\\X"},
    {"count not 1: more variables", 0, TONARK_BLOCK("A=1\0\0\2B\0\0\1\0C:\\X\\Y\0"), "C:\\X"},
    {"second count byte not 0", 0, TONARK_BLOCK("A=1\0\0\1\5C:\\X\\Y\0"), nullptr},
    {"no backslash", 0, TONARK_BLOCK("A=1\0\0\1\0PLAY.EXE\0"), nullptr},
    {"67 bytes taken", 0,
     TONARK_BLOCK("\0\1\0C:\\DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD\\"
                  "EEEEEEEEEE\\PLAY.EXE\0"),
     "C:\\DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"},
    {"variables beyond 1024 bytes", 1100, TONARK_BLOCK("\0\0\1\0C:\\X\\Y\0"), nullptr},
};
#undef TONARK_BLOCK

// FMALLOC: the paragraphs DOS is asked for.
struct Paragraphs {
  uint32_t size;
  uint32_t paragraphs;
};
inline constexpr Paragraphs kBlockSizes[] = {{0, 1},  {1, 1},        {15, 1},       {16, 2},
                                             {17, 2}, {65535, 4096}, {65536, 4097}, {100000, 6251}};
// Counts that do not fit 16 bits: refused, not cut down to a small block.
inline constexpr uint32_t kRefusedSizes[] = {0x000FFFF0u, 0x00100000u, 0x00100100u, 0x80000000u,
                                             0xFFFFFFFFu};

struct Comparison {
  const char* a;
  const char* b;
  int16_t expected;
};
inline constexpr Comparison kComparisons[] = {
    {"XYZ", "XYZ", 0},     {"", "", 0},
    {"XYZ", "XYZZ", -'Z'}, {"XYZ", "XZA", 'Y' - 'Z'},
    {"XYZ", "XY", 'Z'},    {"\xFF", "A", 0xFF - 'A'},  // bytes compare unsigned
};

struct Scaling {
  uint16_t a, b, c, expected;
};
inline constexpr Scaling kScalings[] = {
    {1000, 3, 4, 750},     {65535, 65535, 65535, 65535},
    {40000, 3, 2, 60000},  {7, 3, 2, 10},
    {0, 5, 1, 0},          {1, 1, 0, 0xFFFF},
    {65535, 2, 1, 0xFFFF},  // outside the caller's promise
};

// TPRINT on a screen of untouched cells: at most one row changes, in one
// run of cells from `column` on.
inline constexpr const char* kField84 =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuv";
struct Field {
  const char* why;
  int16_t x, y, ln;
  const char* text;  // null: a pointer whose offset is 0
  int16_t row;       // -1: nothing is drawn
  int16_t column;
  const char* drawn;  // the changed cells, all in the field's colour
};
inline constexpr uint16_t kFieldColour = 0x1E07;  // the low byte is the attribute
inline constexpr Field kFields[] = {
    {"text and one blank", 0, 0, 0, "XYZ", 0, 0, "XYZ "},
    {"off the left edge", -2, 0, 5, "VWXYZ", 0, 0, "XYZ"},
    {"off the right edge", 78, 0, 5, "VWXYZ", 0, 78, "VW"},
    {"84 cells from -5", -5, 3, 84, kField84, 3, 0,
     "fghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuv"},
    {"blanks after the text", 10, 24, 6, "AB", 24, 10, "AB    "},
    {"blanks without a string", 10, 5, 3, nullptr, 5, 10, "   "},
    {"more falls off than the text holds", -5, 1, 10, "AB", 1, 0, "     "},
    {"row 25", 0, 25, 0, "XYZ", -1, 0, ""},
    {"row -1", 0, -1, 0, "XYZ", -1, 0, ""},
    {"column 80", 80, 0, 0, "XYZ", -1, 0, ""},
    {"all off the left edge", -3, 0, 3, "XYZ", -1, 0, ""},
    {"nothing without a string", 0, 0, 0, nullptr, -1, 0, ""},
    {"negative length", 0, 0, -3, "XYZ", -1, 0, ""},
};

// SETTIMERINTERRUPTVECTOR: a divisor and the count it means.
struct Divisor {
  uint16_t divisor;
  uint32_t counts;
};
inline constexpr Divisor kDivisors[] = {
    {0, 65536}, {1193, 1193}, {0x1234, 0x1234}, {0xFF00, 0xFF00}};

}  // namespace tonark::doscalls_cases
