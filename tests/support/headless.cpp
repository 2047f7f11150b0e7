// The headless key script and its hooks, over the host's video device.
#include "tests/support/headless.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/console.h"
#include "platform/host/video_device.h"

namespace host::headless {
namespace {

// The script sits in a function-local static, built on first use, so it exists whenever a caller
// reaches it, whatever order other files' statics are initialized in.
std::deque<int>& script() {
  static std::deque<int> keys;
  return keys;
}
int taken = 0;
int beep_count = 0;
std::function<void(int)>& key_hook() {
  static std::function<void(int)> hook;
  return hook;
}

bool script_ready() { return !script().empty(); }

// The hook runs before the empty check, with the count of keys already taken, so a test sees the
// screen as it was when the program asked for its next key; an empty script aborts, since no other
// source of keys exists.
int next_scripted_key() {
  if (key_hook()) key_hook()(taken);
  if (script().empty()) {
    std::fputs("headless: the key script ran out (the test gave too few keys)\n", stderr);
    std::abort();
  }
  int key = script().front();
  script().pop_front();
  ++taken;
  return key;
}

void count_beep() { ++beep_count; }

}  // namespace

void reset() {
  script().clear();
  taken = 0;
  key_hook() = nullptr;
  beep_count = 0;
  host::video::set_key_source({script_ready, next_scripted_key});
  host::video::on_beep(count_beep);
  host::video::reset();
  platform::console::CONSOLE_INIT();
}

void push_keys(std::initializer_list<int> codes) {
  for (int code : codes) script().push_back(code);
}

void push_text(std::string_view text) {
  for (char c : text) script().push_back(static_cast<uint8_t>(c));
}

// The count adds the video device's pending key bytes to the keys still scripted, so zero means
// nothing at all is left to read.
int keys_left() { return static_cast<int>(script().size()) + host::video::pending_key_bytes(); }
void on_key(std::function<void(int)> hook) { key_hook() = std::move(hook); }
int cursor_shape() { return host::video::cursor_shape(); }
int beeps() { return beep_count; }

}  // namespace host::headless
