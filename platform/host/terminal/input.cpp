#include "platform/host/terminal/input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/host/terminal/keys.h"

namespace host::terminal::input {
namespace {

constexpr int kMostFailedReads = 3;  // then the terminal counts as gone

int tty = -1;
int wake = -1;
bool utf8_input = true;
int delay_ms = 25;
std::string pending;  // bytes read but not yet given out as keys
int failed_reads = 0;

enum class Ready { kBytes, kResized, kTimeout, kGone };

// Waits up to `timeout_ms` (-1: no limit) for bytes or a resize.
Ready wait_for_input(int timeout_ms) {
  pollfd watched[2] = {{tty, POLLIN, 0}, {wake, POLLIN, 0}};
  int count = wake >= 0 ? 2 : 1;
  for (;;) {
    int result = ::poll(watched, static_cast<nfds_t>(count), timeout_ms);
    if (result < 0 && errno == EINTR) continue;  // a signal: the resize pipe tells if it matters
    if (result < 0) return Ready::kGone;
    if (result == 0) return Ready::kTimeout;
    if (count == 2 && (watched[1].revents & POLLIN)) {
      char drained[64];  // one read: several resizes are one redraw
      if (::read(wake, drained, sizeof drained) < 0) {
        // nothing to drain after all: redrawing once more does no harm
      }
      return Ready::kResized;
    }
    if (watched[0].revents & POLLIN) return Ready::kBytes;
    return Ready::kGone;  // hung up or closed without data
  }
}

// Appends what the tty has; false once reads keep failing or end.
bool read_bytes() {
  char buffer[256];
  ssize_t got = ::read(tty, buffer, sizeof buffer);
  if (got > 0) {
    failed_reads = 0;
    pending.append(buffer, static_cast<size_t>(got));
    return true;
  }
  if (got == 0) return false;  // end of file: the terminal hung up
  if (errno == EINTR || errno == EAGAIN) return true;
  return ++failed_reads < kMostFailedReads;
}

// Takes the next key out of `pending`, waiting up to the escape delay for
// the rest of a sequence. kNeedMore when `pending` holds no key yet.
int take_key() {
  while (!pending.empty()) {
    keys::Decoded decoded = keys::decode(pending, utf8_input, keys::Follow::kMayFollow);
    if (decoded.key == keys::kNeedMore) {
      size_t before = pending.size();
      if (wait_for_input(delay_ms) == Ready::kBytes && read_bytes() && pending.size() > before) {
        continue;
      }
      decoded = keys::decode(pending, utf8_input, keys::Follow::kNoMore);
    }
    pending.erase(0, decoded.consumed);
    if (decoded.key >= 0) return decoded.key;
  }
  return keys::kNeedMore;
}

}  // namespace

int escape_delay_ms(const char* setting) {
  if (setting == nullptr || *setting == '\0') return 25;
  char* end = nullptr;
  long value = std::strtol(setting, &end, 10);
  if (*end != '\0' || value < 0 || value > 10000) return 25;
  return static_cast<int>(value);
}

void start(int tty_fd, int wake_fd, bool utf8) {
  tty = tty_fd;
  wake = wake_fd;
  utf8_input = utf8;
  delay_ms = escape_delay_ms(std::getenv("ESCDELAY"));
  pending.clear();
  failed_reads = 0;
}

int next() {
  for (;;) {
    int key = take_key();
    if (key >= 0) return key;
    switch (wait_for_input(-1)) {
      case Ready::kResized: return kResized;
      case Ready::kBytes:
        if (!read_bytes()) return kGone;
        break;
      case Ready::kTimeout: break;
      case Ready::kGone: return kGone;
    }
  }
}

bool waiting() {
  pollfd watched{tty, POLLIN, 0};
  if (::poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN)) read_bytes();
  while (!pending.empty()) {
    keys::Decoded decoded = keys::decode(pending, utf8_input, keys::Follow::kMayFollow);
    if (decoded.key != keys::kSwallowed) return true;  // a key, or the start of one
    pending.erase(0, decoded.consumed);
  }
  return false;
}

}  // namespace host::terminal::input
