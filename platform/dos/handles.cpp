// Handle services: open, create, close, read, write, date and time. A
// transfer to or from a block of FARMALLOC goes to that DOS memory block.
#include "platform/dos_services.h"
#include "platform/dos/critical.h"
#include "platform/dos/doscall.h"
#include "platform/dos/heap.h"

namespace platform::dos {
namespace {

static_assert(sizeof(ftime) == 4, "ftime is DOS's time word, then its date word");

// DOS's error code for an invalid access mode; _OPEN reports it itself, without calling DOS, when
// open_mode refuses the access value.
constexpr int16_t kInvalidAccess = 0x0C;

// _OPEN's access values and the DOS open modes they stand for.
uint8_t open_mode(int16_t access, bool* valid) {
  *valid = true;
  // Only the low three bits are looked at, so higher bits of access are ignored; a value matching
  // none of the cases makes valid false.
  switch (access & 0x07) {
    case kOpenReadOnly: return 0;
    case 2: return 1;  // write only
    case kOpenReadWrite: return 2;
    default: *valid = false; return 0;
  }
}

// On success AX holds the new handle; on failure the result is -1, with the error already recorded
// by dos_call.
int16_t handle_call(dos_machine::Registers& r) {
  return dos_machine::dos_call(r) ? static_cast<int16_t>(r.ax) : -1;
}

// 3Fh or 40h: from or to our segment, or a far block at segment:0000.
uint16_t transfer(uint8_t function, int16_t handle, const void* buffer, uint16_t count,
                  int16_t* error) {
  uint16_t ax = static_cast<uint16_t>(function << 8);
  bool carry;
  // A pointer from FARMALLOC is the address of a table entry, not of the data, so it must never be
  // used as a near offset.
  const dos_machine::FarBlock* far = dos_machine::far_block(buffer);
  if (far != nullptr) {
    // DS takes the block's segment for this call only and DX is 0, since the block's data starts
    // at segment:0000.
    asm volatile("push %%ds\n\tmovw %w[seg], %%ds\n\tint $0x21\n\tpop %%ds"
                 : "=@ccc"(carry), "+a"(ax)
                 : "b"(handle), "c"(count), "d"(static_cast<uint16_t>(0)), [seg] "S"(far->segment)
                 : "memory");
  } else {
    asm volatile("int $0x21"
                 : "=@ccc"(carry), "+a"(ax)
                 : "b"(handle), "c"(count), "d"(dos_machine::near_offset(buffer))
                 : "memory");
  }
  // Runs only after DS is restored: it may carry out a deferred directory change or end the
  // program.
  dos_machine::after_dos_call();
  if (carry) {
    *error = static_cast<int16_t>(ax);
    dos_machine::fail_with(*error);
    return 0;
  }
  *error = 0;
  // AX is the count DOS actually moved, which may be below count, for example at the end of a
  // file.
  return ax;
}

}  // namespace

int16_t _OPEN(const char* path, int16_t access) {
  bool valid;
  const uint8_t mode = open_mode(access, &valid);
  if (!valid) return dos_machine::fail_with(kInvalidAccess);
  dos_machine::Registers r;
  r.ax = static_cast<uint16_t>(0x3D00 | mode);
  r.dx = dos_machine::near_offset(path);
  return handle_call(r);
}

int16_t _CREAT(const char* path, int16_t attrib) {
  dos_machine::Registers r;
  r.ax = 0x3C00;
  r.cx = static_cast<uint16_t>(attrib);
  r.dx = dos_machine::near_offset(path);
  return handle_call(r);
}

int16_t _CLOSE(int16_t handle) {
  dos_machine::Registers r;
  r.ax = 0x3E00;
  r.bx = static_cast<uint16_t>(handle);
  return dos_machine::dos_call(r) ? 0 : -1;
}

uint16_t READ_HANDLE(int16_t handle, void* buffer, uint16_t count, int16_t* error) {
  return transfer(0x3F, handle, buffer, count, error);
}

uint16_t WRITE_HANDLE(int16_t handle, const void* buffer, uint16_t count, int16_t* error) {
  return transfer(0x40, handle, buffer, count, error);
}

int16_t GETFTIME(int16_t handle, ftime* stamp) {
  dos_machine::Registers r;
  r.ax = 0x5700;
  r.bx = static_cast<uint16_t>(handle);
  if (!dos_machine::dos_call(r)) return -1;
  // 57h gives the time in CX and the date in DX; they land in ftime in that order.
  const uint16_t words[2] = {r.cx, r.dx};
  __builtin_memcpy(stamp, words, sizeof words);
  return 0;
}

int16_t SETFTIME(int16_t handle, const ftime* stamp) {
  uint16_t words[2];
  __builtin_memcpy(words, stamp, sizeof words);
  dos_machine::Registers r;
  r.ax = 0x5701;
  r.bx = static_cast<uint16_t>(handle);
  r.cx = words[0];
  r.dx = words[1];
  return dos_machine::dos_call(r) ? 0 : -1;
}

}  // namespace platform::dos
