#include "platform/host/process.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host/screen_text.h"

namespace host::process {
namespace {

constexpr int kMaxRestores = 8;
constexpr int kMaxTemporaries = 8;
constexpr int kPathBytes = 4096;

void (*restores[kMaxRestores])();
int restore_count = 0;

// Fixed buffers, so that a signal handler can remove the files.
char temporaries[kMaxTemporaries][kPathBytes];

std::vector<std::string>& reports() {
  static std::vector<std::string> lines;
  return lines;
}
bool screen_wanted = false;

void run_restores() {
  for (int i = restore_count - 1; i >= 0; --i) restores[i]();
}

void print_leftovers() {
  if (screen_wanted) {
    std::string text = host::screen_text();
    std::fputs(text.c_str(), stderr);
  }
  for (const auto& line : reports()) std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

void remove_temporaries() {
  for (auto& path : temporaries) {
    if (path[0] != '\0') {
      ::unlink(path);
      path[0] = '\0';
    }
  }
}

void at_exit(void (*restore)()) {
  if (restore_count < kMaxRestores) restores[restore_count++] = restore;
}

void report(const std::string& line) { reports().push_back(line); }
bool failure_reported() { return !reports().empty(); }
void show_screen_on_exit() { screen_wanted = true; }

void add_temporary(const std::string& path) {
  for (auto& slot : temporaries) {
    if (slot[0] == '\0' && path.size() < kPathBytes) {
      std::memcpy(slot, path.c_str(), path.size() + 1);
      return;
    }
  }
}

void drop_temporary(const std::string& path) {
  for (auto& slot : temporaries) {
    if (path == slot) slot[0] = '\0';
  }
}

void exit(int status) {
  run_restores();
  remove_temporaries();
  print_leftovers();
  std::exit(status);
}

void finish() { exit(failure_reported() ? 1 : 0); }

void exit_from_signal(int signal_number) {
  run_restores();
  remove_temporaries();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
  _exit(128 + signal_number);
}

}  // namespace host::process
