#include "tools/header_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "setup/catalogue.h"

namespace tools {

namespace {

HeaderResult failure(std::string why) { return {false, std::move(why)}; }

HeaderResult system_failure() { return failure(std::strerror(errno)); }

// Reads up to `bytes` bytes from the start, through short reads and EINTR.
bool read_start(int fd, std::string& into, std::size_t bytes) {
  into.assign(bytes, '\0');
  std::size_t got = 0;
  if (::lseek(fd, 0, SEEK_SET) != 0) return false;
  while (got < bytes) {
    const ssize_t n = ::read(fd, into.data() + got, bytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  into.resize(got);
  return true;
}

// Opens `path` without waiting on a pipe or a device; anything but a
// regular file is refused, so nothing else is ever read or written. Returns
// the descriptor, or -1 with the reason in `why`.
int open_regular(const std::string& path, int mode, HeaderResult& why) {
  const int fd = ::open(path.c_str(), mode | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = system_failure();
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    why = system_failure();
  } else if (S_ISDIR(st.st_mode)) {
    why = failure(std::strerror(EISDIR));
  } else if (!S_ISREG(st.st_mode)) {
    why = failure("not a driver: not a regular file");
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

}  // namespace

std::string Header::description() const {
  const std::string text = bytes.substr(kDescriptionOffset, kDescriptionLength);
  return text.substr(0, text.find('\0'));
}

DriverWords Header::words() const {
  uint8_t packed[setup::kWordsBytes];
  std::memcpy(packed, bytes.data() + kWordsOffset, sizeof packed);
  int16_t words[3];
  setup::UNPACKWORDS(packed, words);
  return {static_cast<uint16_t>(words[0]), static_cast<uint16_t>(words[1]),
          static_cast<uint16_t>(words[2])};
}

namespace {

HeaderResult read_header_from(int fd, Header& header) {
  if (!read_start(fd, header.bytes, kHeaderBytes)) return system_failure();
  if (header.bytes.size() < kHeaderBytes) {
    return failure("not a driver: shorter than the " + std::to_string(kHeaderBytes) +
                   "-byte header");
  }
  if (header.bytes.compare(kSignatureOffset, kSignature.size(), kSignature) != 0) {
    return failure("not a driver: no TONARK signature");
  }
  return {true, ""};
}

}  // namespace

HeaderResult read_header(const std::string& path, Header& header) {
  HeaderResult why;
  const int fd = open_regular(path, O_RDONLY, why);
  if (fd < 0) return why;
  const HeaderResult result = read_header_from(fd, header);
  ::close(fd);
  return result;
}

namespace {

void pack(DriverWords words, uint8_t packed[setup::kWordsBytes]) {
  const int16_t values[3] = {static_cast<int16_t>(words.base), static_cast<int16_t>(words.irq),
                             static_cast<int16_t>(words.other)};
  setup::PACKWORDS(values, packed);
}

// The six bytes at the words' place, a write cut short finished by further
// writes; false, with errno, when one fails or moves nothing.
bool write_words_at(int fd, const uint8_t packed[setup::kWordsBytes]) {
  std::size_t put = 0;
  while (put < setup::kWordsBytes) {
    const ssize_t n = ::pwrite(fd, packed + put, setup::kWordsBytes - put,
                               static_cast<off_t>(kWordsOffset + put));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    put += static_cast<std::size_t>(n);
  }
  return true;
}

// One write of the six word bytes, as the setup program's write-back does;
// when it cannot be finished, the old words go back, so the file never
// keeps a mix.
HeaderResult write_packed(int fd, DriverWords words, DriverWords old_words) {
  uint8_t packed[setup::kWordsBytes];
  pack(words, packed);
  if (write_words_at(fd, packed)) return {true, ""};
  const HeaderResult failed = system_failure();
  pack(old_words, packed);
  (void)write_words_at(fd, packed);
  return failed;
}

}  // namespace

HeaderResult change_words(const std::string& path, const WordChanges& changes) {
  HeaderResult why;
  const int fd = open_regular(path, O_RDWR, why);
  if (fd < 0) return why;
  Header header;
  HeaderResult result = read_header_from(fd, header);
  if (result.ok) {
    const DriverWords old_words = header.words();
    DriverWords words = old_words;
    words.base = changes.base.value_or(words.base);
    words.irq = changes.irq.value_or(words.irq);
    words.other = changes.other.value_or(words.other);
    result = write_packed(fd, words, old_words);
  }
  if (::close(fd) != 0 && result.ok) result = system_failure();
  return result;
}

}  // namespace tools
