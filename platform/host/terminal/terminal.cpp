#include "platform/host/terminal/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/process.h"
#include "platform/host/terminal/input.h"
#include "platform/host/terminal/screen.h"
#include "platform/host/terminal/signals.h"

namespace host::terminal {
namespace {

volatile sig_atomic_t opened = 0;
int tty = -1;
SCREEN* curses_screen = nullptr;
FILE* tty_out = nullptr;
FILE* tty_in = nullptr;
termios shell_modes;

// What gives the terminal back from a signal handler, where curses cannot
// run: attributes off, cursor visible, alternate screen left. Made at open.
char leave_bytes[256];
size_t leave_length = 0;

// A string of the terminal's description, or nullptr when it has none.
const char* capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

void add_leave_capability(const char* name) {
  const char* value = capability(name);
  if (value == nullptr) return;
  size_t length = std::strlen(value);
  if (leave_length + length >= sizeof leave_bytes) return;
  std::memcpy(leave_bytes + leave_length, value, length);
  leave_length += length;
}

// A terminal write that fails (EIO from a busy or flaky line) is tried
// again a few times; false when the bytes could not all be written.
constexpr int kWriteAttempts = 4;

bool write_all(const char* bytes, size_t length) {
  int failures = 0;
  while (length > 0) {
    ssize_t written = ::write(tty, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (++failures == kWriteAttempts) return false;
      continue;
    }
    bytes += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

// Async-signal-safe: only write and tcsetattr.
void close_from_signal() {
  if (!opened) return;
  opened = 0;
  (void)write_all(leave_bytes, leave_length);
  ::tcsetattr(tty, TCSANOW, &shell_modes);
}

std::string unknown_terminal(const char* type, int error) {
  if (error == -1) return "cannot find the terminal database (terminfo) to draw the screen";
  return std::string("unknown terminal type \"") + type +
         "\" (TERM); set TERM to your terminal's type, e.g. xterm-256color";
}

// A full screen needs a terminal that can place the cursor.
bool can_draw_full_screen() {
  return capability("cup") != nullptr && tigetflag(const_cast<char*>("hc")) <= 0;
}

// Checks TERM before curses starts, so that curses never prints its own
// message and ends the program.
bool terminal_type_usable(int fd, std::string* reason) {
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    *reason = "TERM is not set: the terminal type is needed to draw the screen";
    return false;
  }
  int error = 0;
  if (setupterm(type, fd, &error) != OK) {
    *reason = unknown_terminal(type, error);
    return false;
  }
  bool usable = can_draw_full_screen();
  del_curterm(cur_term);
  if (!usable) {
    *reason = std::string("the terminal type \"") + type +
              "\" (TERM) cannot move the cursor, so it cannot show the full screen";
  }
  return usable;
}

bool open_tty(std::string* reason) {
  tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty >= 0) return true;
  *reason = std::string("needs a terminal, but it has no controlling terminal (/dev/tty: ") +
            std::strerror(errno) + ")";
  return false;
}

void release_tty() {
  if (tty_in != nullptr) std::fclose(tty_in);
  if (tty_out != nullptr) std::fclose(tty_out);
  if (tty_out == nullptr && tty >= 0) ::close(tty);
  tty_in = tty_out = nullptr;
  tty = -1;
}

bool start_curses(std::string* reason) {
  int input_fd = ::fcntl(tty, F_DUPFD_CLOEXEC, 0);
  tty_out = ::fdopen(tty, "w");
  tty_in = input_fd >= 0 ? ::fdopen(input_fd, "r") : nullptr;
  if (tty_out != nullptr && tty_in != nullptr) {
    curses_screen = newterm(std::getenv("TERM"), tty_out, tty_in);
  }
  if (curses_screen == nullptr) {
    if (tty_in == nullptr && input_fd >= 0) ::close(input_fd);
    *reason = "cannot set up the terminal for full-screen drawing";
    return false;
  }
  set_term(curses_screen);
  raw();  // Ctrl-C is a key (3), not a signal
  noecho();
  nonl();
  typeahead(-1);  // draw the whole screen even while keys are waiting
  return true;
}

void make_leave_bytes() {
  leave_length = 0;
  add_leave_capability("sgr0");
  add_leave_capability("op");
  add_leave_capability("cnorm");
  add_leave_capability("rmcup");
}

}  // namespace

bool open(std::string* reason) {
  if (opened) return true;
  std::string ignored;
  if (reason == nullptr) reason = &ignored;
  if (!open_tty(reason)) return false;
  // The user's character set for the screen, and their language for the
  // system's messages: all the program takes from the locale. Loading every
  // category of it cost a dozen files at each start.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!terminal_type_usable(tty, reason)) {
    release_tty();
    return false;
  }
  ::tcgetattr(tty, &shell_modes);
  int wake = signals::watch_resizes();
  if (!start_curses(reason)) {
    signals::stop_watching_resizes();
    release_tty();
    return false;
  }
  make_leave_bytes();
  screen::start(utf8);
  input::start(fileno(tty_in), wake, utf8);
  opened = 1;
  static bool registered = false;
  if (!registered) host::process::at_exit(close);
  registered = true;
  signals::install(close_from_signal);
  return true;
}

bool is_open() { return opened != 0; }

void present(const uint8_t* cells, int cursor_column, int cursor_row, int cursor_shape) {
  if (opened) screen::present(cells, cursor_column, cursor_row, cursor_shape);
}

int read_key() {
  if (!opened) return input::kGone;
  for (;;) {
    int key = input::next();
    if (key != input::kResized) return key;
    screen::resized(tty);
  }
}

bool key_waiting() { return opened && input::waiting(); }

void beep() {
  if (opened) ::beep();
}

void close() {
  if (!opened) return;
  endwin();
  // endwin gives no word when its writes fail, and not every endwin shows
  // the cursor: the sequence that gives the terminal back goes once more,
  // retried, and the user learns when even that failed.
  if (!write_all(leave_bytes, leave_length)) {
    host::process::report(
        "tonark-setup: the terminal could not be restored (run \"reset\" to restore it)");
  }
  opened = 0;  // only now: a signal during endwin still gives the terminal back
}

}  // namespace host::terminal
