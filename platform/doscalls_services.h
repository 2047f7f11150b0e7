// The DOS services the DOS call library needs beyond those of the setup
// flow (dos_services.h): handle seeking and transfers into far memory, renaming,
// drives and their current directories, memory blocks in conventional
// memory, the program segment prefix, directory search into the disk
// transfer area, and the BIOS keyboard status. Each stands for one DOS function, named next to it.
//
// Failures come back as results, with ERRNO and _DOSERRNO (dos_services.h) set; a
// disk error is first offered to the critical-error handler, as in dos_services.h.
#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace platform::doscalls_services {

using platform::machine::FarPtr;

// Origins of SEEK_HANDLE.
enum : uint8_t { kFromStart = 0, kFromCurrent = 1, kFromEnd = 2 };

// 42h: moves the handle's position by `offset` (signed from the current
// position or the end, unsigned from the start). True, with the new
// position from the start; false on failure.
bool SEEK_HANDLE(int16_t handle, uint32_t offset, uint8_t origin, uint32_t* position);

// 3Fh and 40h with a far buffer: `count` bytes from or to linear memory at
// `buffer` on. The count moved; on failure 0 and *error holds the DOS error
// code (0 on success). A write of 0 bytes sets the file's end at the current
// position. A full disk is a success with a short count.
uint16_t READ_FAR(int16_t handle, FarPtr buffer, uint16_t count, int16_t* error);
uint16_t WRITE_FAR(int16_t handle, FarPtr buffer, uint16_t count, int16_t* error);

// 56h: renames a file. Unlike RENAME of dos_services.h it never replaces an existing
// file: an existing `to` makes it fail. 0, or -1.
int16_t RENAME_FILE(const char* from, const char* to);

// 19h: the current drive, 0 for A:.
uint8_t GET_DRIVE();
// 0Eh: makes `drive` (0 for A:) current; a drive that does not exist is
// ignored and the current drive stays.
void SET_DRIVE(uint8_t drive);

inline constexpr int kDirectoryBytes = 64;
// 47h: the current directory of `drive` (0 the current drive, 1 A:), without
// drive and leading backslash, "" in the root; `directory` holds 64 bytes.
// 0, or -1 for a drive that does not exist or a directory DOS cannot name.
int16_t GET_CURRENT_DIRECTORY(uint8_t drive, char* directory);

// 48h: a block of `paragraphs` 16-byte paragraphs of conventional memory;
// its segment, or 0 when no free block is that large.
uint16_t ALLOCATE_MEMORY(uint16_t paragraphs);
// 49h: gives back the block at `segment`. 0, or -1 when no block starts there.
int16_t FREE_MEMORY(uint16_t segment);

// 62h: the segment of the program segment prefix. Its word at 002C is the
// segment of the program's environment block.
uint16_t PSP_SEGMENT();
inline constexpr uint16_t kEnvironmentWord = 0x2C;

// 2Fh: the disk transfer area, at first the 128 bytes at PSP:0080 that also
// hold the command tail. A directory search fills its first 43 bytes:
inline constexpr uint16_t kDtaAttribute = 21;  // attribute byte
inline constexpr uint16_t kDtaTime = 22;       // packed time word
inline constexpr uint16_t kDtaDate = 24;       // packed date word
inline constexpr uint16_t kDtaSize = 26;       // 32-bit size
inline constexpr uint16_t kDtaName = 30;       // 13 bytes: 8.3 name, NUL-terminated
inline constexpr uint16_t kDtaSearchBytes = 43;
FarPtr DTA();

// 4Eh, 4Fh: directory search into the disk transfer area. 0 while a file was
// found, else -1.
int16_t FIND_FIRST(const char* pattern, uint16_t attrib);
int16_t FIND_NEXT();

// INT 16h function 01h: true when a key waits; it is not taken. What the
// program drew is shown first: a program that polls must be seen meanwhile.
bool KEY_WAITING();

}  // namespace platform::doscalls_services
