// Streams: FOPEN and friends, unbuffered over DOS handles, so nothing is
// ever pending at FCLOSE and no byte is translated.
#include "platform/dos_services.h"
#include "platform/dos/doscall.h"
#include "platform/dos/process.h"

namespace platform::dos {

// One slot of the fixed stream table; `open` marks the slot taken, and FOPEN derives the two
// access flags from the mode: "r" reads only, "w" and "a" write only, and a '+' allows both.
struct Stream {
  int16_t handle;
  bool can_read;
  bool can_write;
  bool open;
};

namespace {

// At most eight streams are open at once; a ninth FOPEN fails with error 4.
constexpr int kStreams = 8;
Stream streams[kStreams];
constexpr int16_t kInvalidFunction = 1;
constexpr int16_t kTooManyOpenFiles = 4;

// "r", "w" or "a", then any of '+', 'b' and 't'; false for anything else.
bool parse_mode(const char* mode, char* kind, bool* update) {
  *kind = mode[0];
  *update = false;
  // An empty mode leaves `kind` as NUL and is rejected here.
  if (*kind != 'r' && *kind != 'w' && *kind != 'a') return false;
  for (const char* p = mode + 1; *p != '\0'; ++p) {
    if (*p == '+') {
      *update = true;
    } else if (*p != 'b' && *p != 't') {
      return false;
    }
  }
  return true;
}

// 42h from the start, the current position or the end.
bool seek(int16_t handle, int32_t offset, uint8_t whence) {
  dos_machine::Registers r;
  // AL carries `whence` and CX:DX the 32-bit offset, high word first: 0x00012345 gives CX = 1 and
  // DX = 2345h.
  r.ax = static_cast<uint16_t>(0x4200 | whence);
  r.bx = static_cast<uint16_t>(handle);
  r.cx = static_cast<uint16_t>(static_cast<uint32_t>(offset) >> 16);
  r.dx = static_cast<uint16_t>(offset);
  return dos_machine::dos_call(r);
}

int16_t open_handle(const char* path, char kind, bool update) {
  // "r" opens an existing file, read-write when '+' was given.
  if (kind == 'r') return _OPEN(path, update ? kOpenReadWrite : kOpenReadOnly);
  if (kind == 'w') return _CREAT(path, 0);
  // Append opens the existing file, creates it only when DOS reports it not found, and then moves
  // to its end. On any other open error it returns -1.
  int16_t handle = _OPEN(path, update ? kOpenReadWrite : 2);
  if (handle == -1 && ERRNO == kErrorFileNotFound) handle = _CREAT(path, 0);
  // A failed seek to the end closes the new handle, so no handle is left open for a stream that
  // does not exist.
  if (handle != -1 && !seek(handle, 0, 2)) {
    _CLOSE(handle);
    return -1;
  }
  return handle;
}

// Moves `wanted` bytes in as many DOS calls as it takes; the bytes moved.
uint16_t move_all(bool reading, Stream* stream, uint8_t* bytes, uint16_t wanted) {
  uint16_t moved = 0;
  // DOS may move fewer bytes than asked, so this repeats until all are moved or a call moves none.
  // The error code itself is not examined.
  while (moved < wanted) {
    int16_t error;
    const uint16_t left = static_cast<uint16_t>(wanted - moved);
    const uint16_t n = reading ? READ_HANDLE(stream->handle, bytes + moved, left, &error)
                               : WRITE_HANDLE(stream->handle, bytes + moved, left, &error);
    if (n == 0) break;
    moved = static_cast<uint16_t>(moved + n);
  }
  return moved;
}

uint16_t items(Stream* stream, bool reading, void* buffer, uint16_t size, uint16_t count) {
  if (stream == nullptr || !stream->open || size == 0) return 0;
  if (reading ? !stream->can_read : !stream->can_write) return 0;
  // The product is formed in 32 bits. For example, 300 items of 300 bytes is 90000 bytes, which
  // exceeds 0xFFFF, so nothing is moved and the result is 0.
  const uint32_t wanted = static_cast<uint32_t>(size) * count;
  if (wanted > 0xFFFF) return 0;  // more than the segment holds
  const uint16_t moved =
      move_all(reading, stream, static_cast<uint8_t*>(buffer), static_cast<uint16_t>(wanted));
  // Only whole items count: 10 bytes moved with `size` 4 gives 2.
  return static_cast<uint16_t>(moved / size);
}

}  // namespace

Stream* FOPEN(const char* path, const char* mode) {
  char kind;
  bool update;
  if (path == nullptr || mode == nullptr || !parse_mode(mode, &kind, &update)) {
    dos_machine::fail_with(kInvalidFunction);
    return nullptr;
  }
  for (Stream& stream : streams) {
    if (stream.open) continue;
    const int16_t handle = open_handle(path, kind, update);
    // A failed open returns at once, leaving the slot free.
    if (handle == -1) return nullptr;
    stream = Stream{handle, kind == 'r' || update, kind != 'r' || update, true};
    return &stream;
  }
  dos_machine::fail_with(kTooManyOpenFiles);
  return nullptr;
}

int16_t FSEEK(Stream* stream, int32_t offset, int16_t whence) {
  if (stream == nullptr || !stream->open || whence < 0 || whence > 2) {
    return dos_machine::fail_with(kInvalidFunction);
  }
  return seek(stream->handle, offset, static_cast<uint8_t>(whence)) ? 0 : -1;
}

uint16_t FREAD(void* buffer, uint16_t size, uint16_t count, Stream* stream) {
  return items(stream, true, buffer, size, count);
}

uint16_t FWRITE(const void* buffer, uint16_t size, uint16_t count, Stream* stream) {
  return items(stream, false, const_cast<void*>(buffer), size, count);
}

int16_t FCLOSE(Stream* stream) {
  if (stream == nullptr || !stream->open) return dos_machine::fail_with(kErrorInvalidHandle);
  // The slot is freed before the close, so it can be reused even when _CLOSE fails.
  stream->open = false;
  return _CLOSE(stream->handle);
}

}  // namespace platform::dos

namespace dos_machine {

// Called at the program's end to close every stream still open.
void close_streams() {
  for (platform::dos::Stream& stream : platform::dos::streams) {
    if (stream.open) platform::dos::FCLOSE(&stream);
  }
}

}  // namespace dos_machine
