// DOS memory blocks (FARMALLOC, FARFREE) against DOS's own count of free
// memory, far transfers through such a block, and the near heap of the
// program's segment growing and failing.
#include "platform/dos_services.h"
#include "tests/dos/dostest/cases.h"
#include "tests/dos/dostest/raw.h"
#include "tests/dos/dostest/report.h"

namespace dostest {
namespace {

using namespace platform::dos;

// 65,024 bytes is 4,064 (0xFE0) paragraphs, just under one 64 KiB segment.
constexpr uint16_t kTransferBytes = 0xFE00;  // the installation copy's buffer
constexpr uint16_t kTransferParagraphs = kTransferBytes / 16;

// DOS's largest free block must shrink by at least the block's paragraphs while it is held. That
// shows the memory came from DOS and not from the program's own segment.
void blocks_come_from_dos() {
  const uint16_t before = raw::largest_free_paragraphs();
  void* block = FARMALLOC(kTransferBytes);
  const uint16_t during = raw::largest_free_paragraphs();
  check(block != nullptr && during + kTransferParagraphs <= before,
        "FARMALLOC takes a DOS memory block",
        Line().text("free before ").hex(before).text(" during ").hex(during));
  FARFREE(block);
  // Equal again only if the freed block joins the free memory it was taken from.
  check(raw::largest_free_paragraphs() == before, "FARFREE gives the block back to DOS",
        Line().text("free after ").hex(raw::largest_free_paragraphs()));
  // Worked in 32 bits because paragraphs times 16 overflow 16 bits, e.g. 0x9000 free gives
  // (0x9001) * 16 = 0x90010 bytes.
  const uint32_t too_much = (static_cast<uint32_t>(before) + 1) * 16;
  check(FARMALLOC(too_much) == nullptr, "FARMALLOC of more than DOS has fails");
  // One megabyte is beyond all of real-mode memory, so no amount of free memory can satisfy it.
  check(FARMALLOC(0x100000) == nullptr, "FARMALLOC of a megabyte fails");
}

// BIG.DAT's first 65,024 bytes through a far block into COPY.DAT; the host
// side compares the files.
void far_transfers() {
  void* block = FARMALLOC(kTransferBytes);
  const int16_t source = _OPEN("BIG.DAT", kOpenReadOnly);
  const int16_t copy = _CREAT("COPY.DAT", 0);
  int16_t read_error = -1;
  int16_t write_error = -1;
  const uint16_t read = READ_HANDLE(source, block, kTransferBytes, &read_error);
  // Writes exactly the count that was read, so a short read would show as a short write too.
  const uint16_t written = WRITE_HANDLE(copy, block, read, &write_error);
  check(block != nullptr && read == kTransferBytes && read_error == 0 &&
            written == kTransferBytes && write_error == 0,
        "READ_HANDLE and WRITE_HANDLE move a whole far block",
        Line().text("read ").hex(read).text(" written ").hex(written));
  uint8_t last = 0;
  // Expects BIG.DAT to be exactly one byte longer than the transfer: one more byte, then a
  // zero-length read with no error at the end of the file.
  check(READ_HANDLE(source, &last, 1, &read_error) == 1 &&
            READ_HANDLE(source, &last, 1, &read_error) == 0 && read_error == 0,
        "the next reads give the last byte, then the end");
  _CLOSE(source);
  _CLOSE(copy);
  FARFREE(block);
}

// The byte at each index is the low 8 bits of i * 13 + 1, e.g. index 20 gives 261, stored as 0x05.
// Bytes moved to the wrong offset therefore do not match.
bool holds(const uint8_t* bytes, uint16_t from, uint16_t to) {
  for (uint16_t i = from; i < to; ++i)
    if (bytes[i] != static_cast<uint8_t>(i * 13 + 1)) return false;
  return true;
}

void write_pattern(uint8_t* bytes, uint16_t from, uint16_t to) {
  for (uint16_t i = from; i < to; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 1);
}

// The catalogue's buffer: 41 bytes, growing by 41 a driver up to 100.
void heap_grows_like_the_catalogue() {
  void* screen = MALLOC(4000);
  // The 4000-byte block stays allocated for the whole loop, so the list grows with another block
  // already on the heap.
  auto* list = static_cast<uint8_t*>(MALLOC(41));
  write_pattern(list, 0, 41);
  bool kept = list != nullptr && screen != nullptr;
  uint16_t size = 41;
  // Starting at 41 and adding 41 each pass reaches exactly 4100 (100 × 41) after 99 REALLOCs.
  while (kept && size < 4100) {
    auto* grown = static_cast<uint8_t*>(REALLOC(list, static_cast<uint16_t>(size + 41)));
    // Old contents must survive whether REALLOC grew the block in place or moved it.
    kept = grown != nullptr && holds(grown, 0, size);
    // On failure the old pointer is kept, so FREE below releases the block REALLOC left intact.
    if (grown != nullptr) list = grown;
    write_pattern(list, size, static_cast<uint16_t>(size + 41));
    size = static_cast<uint16_t>(size + 41);
  }
  check(kept, "REALLOC grows a block 41 bytes at a time to 4100, keeping its bytes",
        Line().text("stopped at ").number(size));
  FREE(list);
  FREE(screen);
}

void heap_fails_cleanly() {
  // Both sizes are within 16 bytes of 64 KiB.
  check(MALLOC(0xFFFF) == nullptr && MALLOC(0xFFF0) == nullptr,
        "MALLOC of nearly the whole segment fails");
  void* blocks[80];
  uint16_t count = 0;
  // 80 blocks of 1000 bytes exceed a 64 KiB segment, so the loop is expected to stop on a failed
  // MALLOC. The check below treats reaching 80 as a failure.
  while (count < 80 && (blocks[count] = MALLOC(1000)) != nullptr) {
    write_pattern(static_cast<uint8_t*>(blocks[count]), 0, 1000);
    ++count;
  }
  info(Line().text("heap blocks of 1000 bytes ").number(count));
  check(count >= 8 && count < 80, "the heap holds some kilobytes and then runs out",
        Line().text("blocks ").number(count));
  bool intact = true;
  for (uint16_t i = 0; i < count; ++i)
    intact = intact && holds(static_cast<uint8_t*>(blocks[i]), 0, 1000);
  check(intact, "full-heap allocations never overlap");
  if (count > 0) {
    // With the heap full, 60,000 bytes cannot be found; the block must still hold its pattern.
    check(REALLOC(blocks[0], 60000) == nullptr && holds(static_cast<uint8_t*>(blocks[0]), 0, 1000),
          "a REALLOC that cannot be met fails and keeps the block");
  }
  for (uint16_t i = 0; i < count; ++i) FREE(blocks[i]);
  // Half of what was freed, e.g. 40 blocks give 20,000 bytes. That is more than any single freed
  // block, so this succeeds only if freed neighbours were merged. With count below 80 the product
  // fits 16 bits.
  void* joined = MALLOC(static_cast<uint16_t>(count * 500));
  check(joined != nullptr, "freed neighbours join into a larger block",
        Line().text("asked ").number(static_cast<uint16_t>(count * 500)));
  FREE(joined);
}

}  // namespace

// Run as the "memory" group in main.cpp; heap_cases is the separate "heap" group.
void memory_cases() {
  blocks_come_from_dos();
  far_transfers();
}

void heap_cases() {
  heap_grows_like_the_catalogue();
  heap_fails_cleanly();
}

}  // namespace dostest
