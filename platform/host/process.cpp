#include "platform/host/process.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/host/screen_text.h"
#include "platform/host/terminal/terminal.h"

namespace host::process {
namespace {

constexpr int kMaxRestores = 8;
constexpr int kMaxTemporaries = 8;
constexpr int kPathBytes = 4096;

void (*restores[kMaxRestores])();
int restore_count = 0;

// Fixed buffers, so that a signal handler can remove the files. A name is
// taken before its file is created, and removed only once `created` says
// this run made it: a file of that name made by someone else stays.
struct Temporary {
  char path[kPathBytes];
  volatile sig_atomic_t created;
};
Temporary temporaries[kMaxTemporaries];

std::vector<std::string>& reports() {
  static std::vector<std::string> lines;
  return lines;
}
bool screen_wanted = false;

void run_restores() {
  for (int i = restore_count - 1; i >= 0; --i) restores[i]();
}

void write_all(int fd, const std::string& text) {
  const char* bytes = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, bytes, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // nowhere left to say it
    bytes += written;
    left -= static_cast<size_t>(written);
  }
}

// The text a DOS program leaves on its screen, for the person at the
// terminal it was drawn on, and for standard error too when that goes
// elsewhere (a script's log). Without a terminal, standard error alone.
void show_left_text(const std::string& text, bool drawn_on_terminal) {
  std::fflush(stderr);
  const int tty = drawn_on_terminal ? ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
  if (tty >= 0) {
    write_all(tty, text);
    ::close(tty);
  }
  // tcgetsid succeeds only on the controlling terminal of our session.
  if (tty < 0 || ::tcgetsid(STDERR_FILENO) == -1) write_all(STDERR_FILENO, text);
}

void print_leftovers(bool drawn_on_terminal) {
  if (screen_wanted) show_left_text(host::screen_text(), drawn_on_terminal);
  for (const auto& line : reports()) std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

void remove_temporaries() {
  for (auto& temporary : temporaries) {
    if (temporary.path[0] != '\0' && temporary.created != 0) ::unlink(temporary.path);
    temporary.created = 0;
    temporary.path[0] = '\0';
  }
}

void at_exit(void (*restore)()) {
  if (restore_count < kMaxRestores) restores[restore_count++] = restore;
}

void report(const std::string& line) { reports().push_back(line); }
bool failure_reported() { return !reports().empty(); }
void show_screen_on_exit() { screen_wanted = true; }

namespace {

// The ending signals wait while a temporary file is made, so that a handler
// never finds the file made but not yet marked as this run's. Faults of the
// program itself are left alone.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
      sigdelset(&all, fault);
    }
    sigprocmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

// A free slot holding `path`, not yet marked as made; null when none is free.
Temporary* reserve_temporary(const std::string& path) {
  if (path.size() >= kPathBytes) return nullptr;
  for (auto& temporary : temporaries) {
    if (temporary.path[0] == '\0') {
      temporary.created = 0;
      std::memcpy(temporary.path, path.c_str(), path.size() + 1);
      return &temporary;
    }
  }
  return nullptr;
}

}  // namespace

void add_temporary(const std::string& path) {
  if (Temporary* temporary = reserve_temporary(path)) temporary->created = 1;
}

int create_temporary(const std::string& path, const std::function<int()>& create) {
  Temporary* temporary = reserve_temporary(path);
  if (temporary == nullptr) {
    errno = ENAMETOOLONG;  // no room to remember it: it is not made at all
    return -1;
  }
  int fd;
  {
    SignalsHeld held;
    fd = create();
    if (fd >= 0) temporary->created = 1;
  }
  if (fd < 0) {
    const int error = errno;
    temporary->path[0] = '\0';
    errno = error;
  }
  return fd;
}

void drop_temporary(const std::string& path) {
  for (auto& temporary : temporaries) {
    if (path == temporary.path) {
      temporary.path[0] = '\0';
      temporary.created = 0;
    }
  }
}

void exit(int status) {
  const bool drawn_on_terminal = host::terminal::is_open();
  run_restores();
  remove_temporaries();
  print_leftovers(drawn_on_terminal);
  std::exit(status);
}

void finish() { exit(failure_reported() ? 1 : 0); }

// The handler runs with the signal blocked: it is unblocked once its default
// action is back, so the process dies of it here and its parent sees why.
void exit_from_signal(int signal_number) {
  run_restores();
  remove_temporaries();
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signal_number);
  _exit(128 + signal_number);  // a signal whose default is to go on
}

}  // namespace host::process
