#include "platform/host/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/host/process.h"

namespace host::terminal::signals {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

int wake_pipe[2] = {-1, -1};
struct sigaction previous_winch;
struct sigaction previous_crash[NSIG];
void (*restore_terminal)() = nullptr;

void on_resize(int) {
  int saved_errno = errno;
  char byte = 0;
  if (::write(wake_pipe[1], &byte, 1) < 0) {
    // the pipe is full: a resize is already waiting to be seen
  }
  errno = saved_errno;
}

void on_end(int signal_number) {
  if (restore_terminal != nullptr) restore_terminal();
  host::process::exit_from_signal(signal_number);
}

void on_crash(int signal_number, siginfo_t* info, void* context) {
  if (restore_terminal != nullptr) restore_terminal();
  host::process::remove_temporaries();  // never a half-made copy left behind
  const struct sigaction& before = previous_crash[signal_number];
  if (before.sa_flags & SA_SIGINFO) {
    if (before.sa_sigaction != nullptr) before.sa_sigaction(signal_number, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN &&
             before.sa_handler != nullptr) {
    before.sa_handler(signal_number);
  }
  // Still here: end as the signal does by default, once this handler returns.
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// A signal ignored when the program started (nohup, a background job) was
// meant to stay so.
bool ignored(int signal_number) {
  struct sigaction current {};
  return sigaction(signal_number, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
         current.sa_handler == SIG_IGN;
}

bool make_wake_pipe() {
  if (::pipe(wake_pipe) != 0) return false;
  for (int fd : wake_pipe) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return true;
}

}  // namespace

int watch_resizes() {
  if (wake_pipe[0] < 0 && !make_wake_pipe()) return -1;
  struct sigaction action {};
  action.sa_handler = on_resize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, &previous_winch);
  return wake_pipe[0];
}

void stop_watching_resizes() { sigaction(SIGWINCH, &previous_winch, nullptr); }

void install(void (*restore)()) {
  restore_terminal = restore;
  static bool installed = false;
  if (installed) return;  // a second time would chain the crash handler to itself
  installed = true;
  struct sigaction action {};
  sigfillset(&action.sa_mask);  // one ending at a time
  action.sa_handler = on_end;
  for (int signal_number : kEndingSignals) {
    if (!ignored(signal_number)) sigaction(signal_number, &action, nullptr);
  }

  action.sa_handler = nullptr;
  action.sa_sigaction = on_crash;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (int signal_number : kCrashSignals) {
    sigaction(signal_number, &action, &previous_crash[signal_number]);
  }
}

}  // namespace host::terminal::signals
