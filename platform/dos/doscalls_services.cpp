// The DOS call library's services on DOS: one INT 21h (or INT 16h) function
// each, the carry flag turned into the result and the DOS error code into
// ERRNO and _DOSERRNO. Far buffers and blocks are reached by loading DS or
// ES for the one call; every other pointer is near, in the program's own
// segment.
#include "platform/doscalls_services.h"

#include "platform/dos_services.h"
#include "platform/dos/critical.h"
#include "platform/dos/doscall.h"

namespace platform::doscalls_services {
namespace {

using dos_machine::near_offset;
using dos_machine::Registers;

// A failed call: the code DOS gave, kept where the handle routines keep it.
bool failed(bool carry, uint16_t ax) {
  if (carry) dos_machine::fail_with(static_cast<int16_t>(ax));
  return carry;
}

// The same linear address with the smallest offset, so that a count of up
// to 65535 bytes from it never runs past the end of its segment.
FarPtr normalised(FarPtr p) {
  return {static_cast<uint16_t>(p.offset & 0x0F),
          static_cast<uint16_t>(p.segment + (p.offset >> 4))};
}

// 3Fh or 40h on a far buffer: DS points at the buffer for this call only.
uint16_t transfer_far(uint8_t function, int16_t handle, FarPtr buffer, uint16_t count,
                      int16_t* error) {
  const FarPtr at = normalised(buffer);
  uint16_t ax = static_cast<uint16_t>(function << 8);
  bool carry;
  asm volatile(
      "pushw %%ds\n\t"
      "movw %[segment], %%ds\n\t"
      "int $0x21\n\t"
      "popw %%ds"
      : "=@ccc"(carry), "+a"(ax)
      : "b"(handle), "c"(count), "d"(at.offset), [segment] "S"(at.segment)
      : "memory");
  dos_machine::after_dos_call();
  *error = failed(carry, ax) ? static_cast<int16_t>(ax) : 0;
  return carry ? 0 : ax;
}

}  // namespace

bool SEEK_HANDLE(int16_t handle, uint32_t offset, uint8_t origin, uint32_t* position) {
  Registers r;
  r.ax = static_cast<uint16_t>(0x4200 | origin);
  r.bx = static_cast<uint16_t>(handle);
  r.cx = static_cast<uint16_t>(offset >> 16);
  r.dx = static_cast<uint16_t>(offset);
  if (!dos_machine::dos_call(r)) return false;
  *position = (static_cast<uint32_t>(r.dx) << 16) | r.ax;
  return true;
}

uint16_t READ_FAR(int16_t handle, FarPtr buffer, uint16_t count, int16_t* error) {
  return transfer_far(0x3F, handle, buffer, count, error);
}

uint16_t WRITE_FAR(int16_t handle, FarPtr buffer, uint16_t count, int16_t* error) {
  return transfer_far(0x40, handle, buffer, count, error);
}

// ES:DI the new name: ES is the program's segment, as DS.
int16_t RENAME_FILE(const char* from, const char* to) {
  Registers r;
  r.ax = 0x5600;
  r.dx = near_offset(from);
  r.di = near_offset(to);
  return dos_machine::dos_call(r) ? 0 : -1;
}

uint8_t GET_DRIVE() {
  Registers r;
  r.ax = 0x1900;
  dos_machine::int21_then_check(r);
  return static_cast<uint8_t>(r.ax);
}

void SET_DRIVE(uint8_t drive) {
  Registers r;
  r.ax = 0x0E00;
  r.dx = drive;
  dos_machine::int21_then_check(r);
}

int16_t GET_CURRENT_DIRECTORY(uint8_t drive, char* directory) {
  Registers r;
  r.ax = 0x4700;
  r.dx = drive;
  r.si = near_offset(directory);
  return dos_machine::dos_call(r) ? 0 : -1;
}

uint16_t ALLOCATE_MEMORY(uint16_t paragraphs) {
  Registers r;
  r.ax = 0x4800;
  r.bx = paragraphs;
  if (failed(dos_machine::int21_then_check(r), r.ax)) return 0;
  return r.ax;
}

// ES the block, for this call only.
int16_t FREE_MEMORY(uint16_t segment) {
  uint16_t ax = 0x4900;
  bool carry;
  asm volatile(
      "pushw %%es\n\t"
      "movw %[segment], %%es\n\t"
      "int $0x21\n\t"
      "popw %%es"
      : "=@ccc"(carry), "+a"(ax)
      : [segment] "b"(segment)
      : "memory");
  dos_machine::after_dos_call();
  return failed(carry, ax) ? -1 : 0;
}

uint16_t PSP_SEGMENT() {
  Registers r;
  r.ax = 0x6200;
  dos_machine::int21_then_check(r);
  return r.bx;
}

// ES:BX the area; ES is put back at once.
FarPtr DTA() {
  uint16_t ax = 0x2F00;
  uint16_t bx;
  uint16_t es;
  asm volatile(
      "pushw %%es\n\t"
      "int $0x21\n\t"
      "movw %%es, %[es]\n\t"
      "popw %%es"
      : "+a"(ax), "=b"(bx), [es] "=r"(es)
      :
      : "cc");
  dos_machine::after_dos_call();
  return {bx, es};
}

int16_t FIND_FIRST(const char* pattern, uint16_t attrib) {
  Registers r;
  r.ax = 0x4E00;
  r.cx = attrib;
  r.dx = near_offset(pattern);
  return dos_machine::dos_call(r) ? 0 : -1;
}

int16_t FIND_NEXT() {
  Registers r;
  r.ax = 0x4F00;
  return dos_machine::dos_call(r) ? 0 : -1;
}

// INT 16h function 01h: the zero flag set when no key waits.
bool KEY_WAITING() {
  uint16_t ax = 0x0100;
  bool none;
  asm volatile("int $0x16" : "=@ccz"(none), "+a"(ax) : : "memory");
  return !none;
}

}  // namespace platform::doscalls_services
