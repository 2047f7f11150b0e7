// MFOPEN, MFCLOSE, MFPOS and MFSEEK: DOS handles with 32-bit positions.
#include "doscalls/farmem.h"
#include "doscalls/files.h"
#include "platform/dos_services.h"
#include "platform/doscalls_services.h"

namespace doscalls {
namespace {

namespace services = platform::doscalls_services;

// The value MFPOS returns when DOS refuses to report a position. MFSEEK reports its own failure as
// 0 instead.
constexpr uint32_t kRejectedPosition = 0xFFFFFFFF;

// Only the low byte of FTYPE counts. A low byte of 0 creates the file, and any other value opens
// an existing file for reading and writing. So FTYPE 0x0100 still creates.
int16_t open_or_create(const char* name, uint16_t FTYPE) {
  if ((FTYPE & 0xFF) == 0) return platform::dos::_CREAT(name, 0);
  return platform::dos::_OPEN(name, platform::dos::kOpenReadWrite);
}

}  // namespace

uint16_t MFOPEN(FarPtr FNAME, FarPtr RSIZE, uint16_t FTYPE) {
  char name[farmem::kNameBytes];
  if (!farmem::read_name(FNAME, name)) return 0;
  int16_t handle = open_or_create(name, FTYPE);
  // MFOPEN returns 0 for failure, so a handle of 0 is treated as a failure too.
  if (handle <= 0) return 0;
  uint32_t size;
  // The seek to the end yields the size. The seek back to byte 0 leaves the caller reading from
  // the start.
  uint32_t start;
  // A size that cannot be learned is not stored as if it were one.
  if (!services::SEEK_HANDLE(handle, 0, services::kFromEnd, &size) ||
      !services::SEEK_HANDLE(handle, 0, services::kFromStart, &start)) {
    (void)platform::dos::_CLOSE(handle);
    return 0;
  }
  // Here a null RSIZE means both words are 0, not just the offset as in the loaders.
  if (!farmem::is_null(RSIZE)) farmem::store_dword(RSIZE, size);
  return static_cast<uint16_t>(handle);
}

uint16_t MFCLOSE(uint16_t FHAND) {
  return platform::dos::_CLOSE(static_cast<int16_t>(FHAND)) == 0 ? 1 : 0;
}

uint32_t MFPOS(uint16_t FHAND) {
  uint32_t position;
  if (!services::SEEK_HANDLE(static_cast<int16_t>(FHAND), 0, services::kFromCurrent, &position)) {
    return kRejectedPosition;
  }
  return position;
}

uint32_t MFSEEK(uint16_t FHAND, uint16_t FPOSL, uint16_t FPOSH) {
  // FPOSH is the high word. For example, FPOSH 1 and FPOSL 0x0010 give 0x00010010, which is 65552.
  uint32_t wanted = (static_cast<uint32_t>(FPOSH) << 16) | FPOSL;
  uint32_t position;
  if (!services::SEEK_HANDLE(static_cast<int16_t>(FHAND), wanted, services::kFromStart,
                             &position)) {
    // A failed seek returns the same 0 as a successful seek to the file's start.
    return 0;
  }
  return position;
}

}  // namespace doscalls
