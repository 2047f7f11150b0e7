// FLOAD and FLOADPARA: a whole file into a block from the program's
// MEMALLOC (setup/memory.h).
#include "doscalls/farmem.h"
#include "doscalls/files.h"
#include "platform/dos_services.h"
#include "platform/doscalls_services.h"
#include "setup/memory.h"

namespace doscalls {
namespace {

namespace services = platform::doscalls_services;

constexpr uint16_t kPieceBytes = 0x8000;
constexpr uint16_t kPieceParagraphs = kPieceBytes / 16;
constexpr uint16_t kParagraphBytes = 16;
constexpr FarPtr kNull = {0, 0};

struct Measured {
  int16_t handle;
  uint32_t size;
};

bool open_measured(FarPtr FNAME, Measured* file) {
  char name[farmem::kNameBytes];
  if (!farmem::read_name(FNAME, name)) return false;
  file->handle = platform::dos::_OPEN(name, platform::dos::kOpenReadOnly);
  if (file->handle < 0) return false;
  if (services::SEEK_HANDLE(file->handle, 0, services::kFromEnd, &file->size)) return true;
  (void)platform::dos::_CLOSE(file->handle);
  return false;
}

// For the loaders a pointer whose offset is 0 counts as null.
void store_size(FarPtr RSIZE, uint32_t size) {
  if (RSIZE.offset != 0) farmem::store_dword(RSIZE, size);
}

// Consecutive 32768-byte pieces from the file's start. Never more than the
// size measured: a file that grew since, or a device that claims no size,
// must not run past the block. False when a read failed or came short: the
// block does not hold the file.
bool read_pieces(int16_t handle, FarPtr data, uint32_t size) {
  uint32_t start;
  if (!services::SEEK_HANDLE(handle, 0, services::kFromStart, &start)) return false;
  while (size > 0) {
    uint16_t asked = size < kPieceBytes ? static_cast<uint16_t>(size) : kPieceBytes;
    int16_t error;
    if (services::READ_FAR(handle, data, asked, &error) < asked) return false;
    size -= asked;
    data.segment = static_cast<uint16_t>(data.segment + kPieceParagraphs);
  }
  return true;
}

// Loads into a block of size + `extra` bytes; the data starts at
// `data_of(block)`.
template <typename DataOf>
FarPtr load(FarPtr FNAME, FarPtr RSIZE, uint32_t extra, DataOf data_of) {
  Measured file;
  if (!open_measured(FNAME, &file)) return kNull;
  store_size(RSIZE, file.size);
  FarPtr block = setup::MEMALLOC(static_cast<int32_t>(file.size + extra));
  // A block that does not hold the whole file is no result.
  if (!farmem::is_null(block) && !read_pieces(file.handle, data_of(block), file.size)) {
    setup::MEMFREE(block);
    block = kNull;
  }
  (void)platform::dos::_CLOSE(file.handle);
  return block;
}

// The paragraph at or after the block's start.
uint16_t data_segment(FarPtr block) {
  return static_cast<uint16_t>(block.segment + (static_cast<uint32_t>(block.offset) + 15) / 16);
}

}  // namespace

FarPtr FLOAD(FarPtr FNAME, FarPtr RSIZE) {
  return load(FNAME, RSIZE, 0, [](FarPtr block) { return block; });
}

FarPtr FLOADPARA(FarPtr FNAME, FarPtr RSIZE, FarPtr SEGRET) {
  FarPtr block = load(FNAME, RSIZE, kParagraphBytes, [](FarPtr block) {
    return FarPtr{0, data_segment(block)};
  });
  if (!farmem::is_null(block)) platform::machine::POKEW(SEGRET, data_segment(block));
  return block;
}

}  // namespace doscalls
