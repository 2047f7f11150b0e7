// Ending signals: the terminal is given back and the temporary files go,
// then the process dies of the very signal, so its parent sees why it ended;
// a signal that was ignored when the program started stays ignored.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/host/process.h"
#include "platform/host/terminal/signals.h"

namespace {

namespace fs = std::filesystem;

int restore_pipe = -1;

// Stands for giving the terminal back: says so through a pipe, as a signal
// handler may.
void restore_for_test() {
  if (::write(restore_pipe, "R", 1) != 1) _exit(98);
}

struct Ending {
  int status;           // as waitpid gives it
  std::string restore;  // what the restore work said
};

// Runs `body` in a child with the signal handlers installed and a temporary
// file registered at `temporary`; `body` must end the child.
Ending in_child(const std::string& temporary, const std::function<void()>& body) {
  int pipefd[2];
  EXPECT_EQ(::pipe(pipefd), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipefd[0]);
    restore_pipe = pipefd[1];
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT would leave a core file
    std::ofstream(temporary) << "partial copy";
    host::process::add_temporary(temporary);
    body();
    _exit(97);
  }
  ::close(pipefd[1]);
  std::string said;
  char chunk[16];
  for (ssize_t n; (n = ::read(pipefd[0], chunk, sizeof chunk)) > 0;) said.append(chunk, n);
  ::close(pipefd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {status, said};
}

class TerminalSignals : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tonark-signals-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    temporary_ = (dir_ / "TNK00001.TMP").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string temporary_;
};

TEST_F(TerminalSignals, EndingSignalRestoresRemovesAndKillsWithThatSignal) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    const Ending ending = in_child(temporary_, [&] {
      host::terminal::signals::install(restore_for_test);
      ::kill(::getpid(), signal_number);
      ::sleep(5);  // the signal ends the process before this does
    });
    EXPECT_TRUE(WIFSIGNALED(ending.status))
        << strsignal(signal_number) << ": ended with status " << WEXITSTATUS(ending.status);
    if (WIFSIGNALED(ending.status)) {
      EXPECT_EQ(WTERMSIG(ending.status), signal_number);
    }
    EXPECT_EQ(ending.restore, "R") << strsignal(signal_number);
    EXPECT_FALSE(fs::exists(temporary_)) << strsignal(signal_number);
  }
}

// nohup, or a background job started without job control: the user chose
// that these signals do not end the program.
TEST_F(TerminalSignals, SignalIgnoredAtStartStaysIgnored) {
  for (int signal_number : {SIGHUP, SIGINT, SIGQUIT}) {
    const Ending ending = in_child(temporary_, [&] {
      std::signal(signal_number, SIG_IGN);
      host::terminal::signals::install(restore_for_test);
      ::kill(::getpid(), signal_number);
      _exit(7);
    });
    EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 7)
        << strsignal(signal_number) << " was not ignored";
    EXPECT_EQ(ending.restore, "") << strsignal(signal_number);
    fs::remove(temporary_);
  }
}

}  // namespace
