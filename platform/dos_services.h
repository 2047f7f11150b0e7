// The DOS services the setup flow calls: directory search, streams, file
// handles, file date and time, path splitting, the current directory, the
// critical-error vector, program exit, standard output and the heap.
//
// Failures come back as results. A disk error inside any file operation is
// first offered to the installed critical-error handler, which answers with
// a CriticalAnswer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/machine.h"

namespace platform::dos {

// Directory search record, 43 bytes as DOS fills it (DOS writes it as its
// disk transfer area, so it is packed). Callers read ff_name.
struct [[gnu::packed]] ffblk {
  char ff_reserved[21];
  uint8_t ff_attrib;
  uint16_t ff_ftime;
  uint16_t ff_fdate;
  uint32_t ff_fsize;
  char ff_name[13];  // 8.3 name, upper case, NUL-terminated
};
// Bits of ff_attrib.
inline constexpr uint8_t kAttributeReadOnly = 0x01;
static_assert(sizeof(ffblk) == 43);
static_assert(offsetof(ffblk, ff_attrib) == 21 && offsetof(ffblk, ff_ftime) == 22 &&
              offsetof(ffblk, ff_fdate) == 24 && offsetof(ffblk, ff_fsize) == 26 &&
              offsetof(ffblk, ff_name) == 30);

// File date and time as DOS packs them (local time, 2-second steps).
struct ftime {
  uint16_t ft_tsec : 5;  // seconds / 2
  uint16_t ft_min : 6;
  uint16_t ft_hour : 5;
  uint16_t ft_day : 5;
  uint16_t ft_month : 4;
  uint16_t ft_year : 7;  // years since 1980
};

struct Stream;  // an open file stream (FOPEN)

// Flags returned by FNSPLIT.
enum : int16_t {
  kWildcards = 0x01,
  kExtension = 0x02,
  kFilename = 0x04,
  kDirectory = 0x08,
  kDrive = 0x10,
};
inline constexpr int kMaxDrive = 3;
inline constexpr int kMaxDir = 66;
inline constexpr int kMaxFile = 9;
inline constexpr int kMaxExt = 5;

// Access value of _OPEN: read only.
inline constexpr int16_t kOpenReadOnly = 1;
// Access value of _OPEN: reading and writing.
inline constexpr int16_t kOpenReadWrite = 4;

// DOS error codes the program meets, as both machines give them.
enum : int16_t {
  kErrorInvalidFunction = 0x01,
  kErrorFileNotFound = 0x02,
  kErrorPathNotFound = 0x03,
  kErrorTooManyOpenFiles = 0x04,
  kErrorAccessDenied = 0x05,
  kErrorInvalidHandle = 0x06,
  kErrorOutOfMemory = 0x08,
  kErrorInvalidAccess = 0x0C,
  kErrorNotSameDevice = 0x11,
  kErrorWriteProtected = 0x13,
  kErrorNotReady = 0x15,
  kErrorWriteFault = 0x1D,
  kErrorReadFault = 0x1E,
  kErrorGeneralFailure = 0x1F,
  kErrorSharingViolation = 0x20,
  kErrorNoDiskSpace = 0x27,
  kErrorFileExists = 0x50,
  kErrorFailedByHandler = 0x53,  // the call was failed by the critical-error handler
  kErrorDiskFull = -1,  // a short write: DOS reports success with fewer bytes
};

// Run-time error variables, set by the handle routines on failure.
extern int16_t ERRNO;
extern int16_t _DOSERRNO;

int16_t FINDFIRST(const char* pattern, ffblk* block, int16_t attrib);
int16_t FINDNEXT(ffblk* block);

Stream* FOPEN(const char* path, const char* mode);              // "r", "rb", "r+b"
int16_t FSEEK(Stream* stream, int32_t offset, int16_t whence);  // 0: from start
uint16_t FREAD(void* buffer, uint16_t size, uint16_t count, Stream* stream);
uint16_t FWRITE(const void* buffer, uint16_t size, uint16_t count, Stream* stream);
int16_t FCLOSE(Stream* stream);  // 0, or -1 when pending data could not be written

int16_t _OPEN(const char* path, int16_t access);   // handle, or -1
int16_t _CREAT(const char* path, int16_t attrib);  // handle, or -1
int16_t _CLOSE(int16_t handle);                    // 0, or -1

// DOS functions 3Fh and 40h: read or write from a handle. The result is the
// count moved; on failure it is 0 and *error holds the DOS error code (0 on
// success). A full disk is a success with a short count, as on DOS.
uint16_t READ_HANDLE(int16_t handle, void* buffer, uint16_t count, int16_t* error);
uint16_t WRITE_HANDLE(int16_t handle, const void* buffer, uint16_t count, int16_t* error);

int16_t GETFTIME(int16_t handle, ftime* stamp);        // 0, or -1
int16_t SETFTIME(int16_t handle, const ftime* stamp);  // 0, or -1

// Creates a new file with a name of the program's own (TNKnnnnn.TMP) in the
// directory that `path` holds (empty or ending in a separator) and appends
// the name to `path` (room for 80 bytes). No file that exists is opened:
// a name that is taken is passed over. Handle, or -1. Until it is renamed or
// deleted, the file is removed when the program ends.
int16_t CREATTEMP(char* path);
// Renames `from` to `to`, replacing an existing `to` (a link of that name is
// replaced, its target left alone). 0, or -1 with both files as they were.
// DOS's own rename cannot replace a file: there the old `to` moves aside to
// a name of the program's own, `from` takes the name, and then the old file
// is deleted; should `from` fail to take it, the old file is renamed back.
// Only when that fails too is the result kRenameTargetGone: `to` is
// missing, `from` still holds its file (no longer a temporary file that the
// end of the program removes), and a line on standard error names both.
inline constexpr int16_t kRenameTargetGone = -2;
int16_t RENAME(const char* from, const char* to);
int16_t UNLINK(const char* path);  // 0, or -1

int16_t FNSPLIT(const char* path, char* drive, char* dir, char* name, char* ext);
int16_t CHDIR(const char* path);  // 0, or -1; "\\" is the root of the drive
// The current directory as its user knows it, for a message (on DOS
// "C:\\GAMES"; on the host its host path), in `path` of `bytes` bytes; 0, or
// -1 when it cannot be named.
int16_t GETCURDIR(char* path, uint16_t bytes);

// The critical-error handler's answers, as DOS defines them.
enum CriticalAnswer : uint8_t {
  kIgnore = 0,     // the call fails as an ordinary error
  kRetry = 1,      // the call is repeated
  kTerminate = 2,  // the program ends
  kFail = 3,       // the call fails (DOS 3.0 and later)
};
using CriticalErrorHandler = uint8_t (*)();
inline constexpr int16_t kCriticalErrorVector = 0x24;
void SETVECT(int16_t vector, CriticalErrorHandler handler);

// Ends the program with `code`. What the program left on the screen stays
// readable for the user.
[[noreturn]] void EXIT(int16_t code);

// Standard output and standard error, as the C library's streams.
void STDOUT_WRITE(const char* text);
// A line for the user about a failure; shown once the screen is given back.
void STDERR_WRITE(const char* text);

void* MALLOC(uint16_t size);
void* REALLOC(void* block, uint16_t size);
void FREE(void* block);
// A block outside the program's own memory (on DOS a DOS memory block,
// which no near pointer reaches): the pointer may only be handed to
// READ_HANDLE, WRITE_HANDLE and FARFREE, never read or written through.
void* FARMALLOC(uint32_t size);
// Gives back a block of FARMALLOC, or of MALLOC.
void FARFREE(void* block);
// Where a block of FARMALLOC starts in the PC's memory (a DOS memory block's
// segment:0000), for code that reaches far memory through machine.h;
// 0000:0000 for null or for a block not from FARMALLOC.
machine::FarPtr FARADDRESS(const void* block);
// The block of FARMALLOC that starts at `at`, or null when none does.
void* FARBLOCK(machine::FarPtr at);

}  // namespace platform::dos
