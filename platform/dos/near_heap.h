// The heap inside the program's own segment: a first-fit list of blocks over
// one byte range. Each block starts with a 16-bit word: its whole size in
// bytes (header included, always even) with bit 0 set while it is in use.
// Neighbouring free blocks are joined as they are met. Written as plain code
// so that the host tests it too.
#pragma once
#include <cstdint>

namespace dos_machine {

class NearHeap {
 public:
  // The range [start, start + bytes); `start` even.
  void init(uint8_t* start, uint16_t bytes) {
    start_ = start;
    bytes_ = static_cast<uint16_t>(bytes & ~1u);
    set_word(0, bytes_);
  }

  // A block of `size` bytes, or null when no free run is large enough. As
  // in the DOS C library, a request for no bytes gives null.
  void* allocate(uint16_t size) {
    const uint16_t need = block_size(size);
    if (size == 0 || need == 0) return nullptr;
    for (uint16_t at = 0; at < bytes_; at = static_cast<uint16_t>(at + size_at(at))) {
      if (used(at)) continue;
      join_free_after(at);
      if (size_at(at) >= need) {
        split(at, need);
        set_word(at, static_cast<uint16_t>(size_at(at) | kUsed));
        return start_ + at + kHeader;
      }
    }
    return nullptr;
  }

  void release(void* block) {
    if (block == nullptr) return;
    const uint16_t at = offset_of(block);
    set_word(at, size_at(at));
    join_free_after(at);
  }

  // The block grown or shrunk to `size` bytes, its bytes kept; in place
  // when the block can grow into free space after it. Null, and the block
  // left as it was, when there is no room.
  void* resize(void* block, uint16_t size) {
    if (block == nullptr) return allocate(size);
    if (size == 0) {
      release(block);
      return nullptr;
    }
    const uint16_t need = block_size(size);
    if (need == 0) return nullptr;
    const uint16_t at = offset_of(block);
    const uint16_t next = static_cast<uint16_t>(at + size_at(at));
    if (next < bytes_ && !used(next)) {
      join_free_after(next);
      set_word(at, static_cast<uint16_t>((size_at(at) + size_at(next)) | kUsed));
    }
    if (size_at(at) >= need) {
      split(at, need);
      return block;
    }
    void* moved = allocate(size);
    if (moved == nullptr) return nullptr;
    copy(static_cast<uint8_t*>(moved), static_cast<uint8_t*>(block),
         static_cast<uint16_t>(size_at(at) - kHeader));
    release(block);
    return moved;
  }

  // Bytes in free blocks, headers included.
  uint16_t free_bytes() const {
    uint16_t total = 0;
    for (uint16_t at = 0; at < bytes_; at = static_cast<uint16_t>(at + size_at(at))) {
      if (!used(at)) total = static_cast<uint16_t>(total + size_at(at));
    }
    return total;
  }

 private:
  static constexpr uint16_t kHeader = 2;
  static constexpr uint16_t kUsed = 1;

  // Header and bytes, rounded up to even; 0 when that does not fit 16 bits.
  static uint16_t block_size(uint16_t size) {
    const uint32_t whole = (static_cast<uint32_t>(size) + kHeader + 1) & ~1u;
    return whole > 0xFFFE ? 0 : static_cast<uint16_t>(whole);
  }

  uint16_t word(uint16_t at) const {
    return static_cast<uint16_t>(start_[at] | (start_[at + 1] << 8));
  }
  void set_word(uint16_t at, uint16_t value) {
    start_[at] = static_cast<uint8_t>(value);
    start_[at + 1] = static_cast<uint8_t>(value >> 8);
  }
  uint16_t size_at(uint16_t at) const { return static_cast<uint16_t>(word(at) & ~kUsed); }
  bool used(uint16_t at) const { return (word(at) & kUsed) != 0; }
  uint16_t offset_of(void* block) const {
    return static_cast<uint16_t>(static_cast<uint8_t*>(block) - start_ - kHeader);
  }

  // Joins the free blocks that follow the block at `at` to it.
  void join_free_after(uint16_t at) {
    for (;;) {
      const uint16_t next = static_cast<uint16_t>(at + size_at(at));
      if (next >= bytes_ || used(next)) return;
      set_word(at, static_cast<uint16_t>(word(at) + size_at(next)));
    }
  }

  // Cuts the block at `at` to `need` bytes when the rest can be a block.
  void split(uint16_t at, uint16_t need) {
    const uint16_t rest = static_cast<uint16_t>(size_at(at) - need);
    if (rest < kHeader * 2) return;
    set_word(at, static_cast<uint16_t>(need | (word(at) & kUsed)));
    set_word(static_cast<uint16_t>(at + need), rest);
  }

  static void copy(uint8_t* to, const uint8_t* from, uint16_t n) {
    for (uint16_t i = 0; i < n; ++i) to[i] = from[i];
  }

  uint8_t* start_ = nullptr;
  uint16_t bytes_ = 0;
};

}  // namespace dos_machine
