// MFREAD and MFWRITE: 32-bit counts moved in chunks of at most 32768 bytes.
#include "doscalls/farmem.h"
#include "doscalls/files.h"
#include "platform/doscalls_services.h"

namespace doscalls {
namespace {

constexpr uint16_t kChunkBytes = 0x8000;

using Transfer = uint16_t (*)(int16_t, FarPtr, uint16_t, int16_t*);

// A count of 0 still makes one (empty) transfer, as DOS is asked once.
uint16_t move_in_chunks(Transfer transfer, FarPtr address, uint16_t SIZEL, uint16_t SIZEH,
                        uint16_t FHAND) {
  uint32_t remaining = (static_cast<uint32_t>(SIZEH) << 16) | SIZEL;
  do {
    uint16_t chunk = remaining < kChunkBytes ? static_cast<uint16_t>(remaining) : kChunkBytes;
    int16_t error;
    uint16_t moved = transfer(static_cast<int16_t>(FHAND), address, chunk, &error);
    if (error != 0 || moved < chunk) return 0;
    remaining -= chunk;
    address = farmem::advance(address, chunk);
  } while (remaining != 0);
  return 1;
}

}  // namespace

uint16_t MFREAD(FarPtr READADR, uint16_t SIZEL, uint16_t SIZEH, uint16_t FHAND) {
  return move_in_chunks(platform::doscalls_services::READ_FAR, READADR, SIZEL, SIZEH, FHAND);
}

uint16_t MFWRITE(FarPtr WADR, uint16_t SIZEL, uint16_t SIZEH, uint16_t FHAND) {
  return move_in_chunks(platform::doscalls_services::WRITE_FAR, WADR, SIZEL, SIZEH, FHAND);
}

}  // namespace doscalls
