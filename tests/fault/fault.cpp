// A preloaded library that makes chosen system calls on chosen files fail,
// so that the real program meets real failing calls.
//
//   TONARK_FAULT="CALL:NAME:ERRNO:TIMES[:SKIP];..."
//
// CALL is one of open, read, write, lseek, fsync, close, stat, futimens, ftruncate,
// rename, unlink, chdir, opendir, readdir, or * for any of them. NAME is a
// shell pattern matched, without regard to case, against the base name of
// the file the call works on (for a descriptor, the file it is open on; for
// rename, either name). ERRNO is a name (EIO, EROFS, ...) or a number. The
// first SKIP matching calls (default 0) go through, the next TIMES fail,
// and every later one goes through again.
//
// In place of ERRNO, two other things can happen to those TIMES calls:
//   BYTES=N   a read or write goes through but moves at most N bytes (a short
//             transfer, as network and FUSE file systems make)
//   SIGTERM   the call goes through, then the process gets that signal (also
//             SIGINT, SIGHUP, SIGQUIT): the moment just after it, exactly
//
//   TONARK_FAULT_WRITING=TEXT  write rules count only the writes whose bytes
//                              hold TEXT (such as a terminal's escape
//                              sequence that leaves full-screen mode)
//   TONARK_FAULT_LOG=FILE  appends "CALL NAME ERRNO" for every failure made.
//
// The failing call does not reach the system (a close does, since Linux
// releases the descriptor of a failed close too).
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxRules = 8;
constexpr int kFieldBytes = 256;

// What a chosen call meets.
struct Outcome {
  int error = 0;          // fails with this errno
  long most_bytes = -1;   // moves at most this many bytes; -1: as asked
  int signal_number = 0;  // goes through, then this signal comes
};

struct Rule {
  char call[32];
  char pattern[kFieldBytes];
  Outcome outcome;
  int times;
  int skip;
};

Rule rules[kMaxRules];
int rule_count = 0;
bool configured = false;

struct ErrnoName {
  const char* name;
  int value;
};
constexpr ErrnoName kErrnoNames[] = {
    {"EIO", EIO},       {"EROFS", EROFS},   {"ENOMEDIUM", ENOMEDIUM}, {"ENXIO", ENXIO},
    {"ENODEV", ENODEV}, {"ENOSPC", ENOSPC}, {"EACCES", EACCES},       {"EPERM", EPERM},
    {"ENOENT", ENOENT}, {"EBADF", EBADF},   {"EFBIG", EFBIG},         {"EOVERFLOW", EOVERFLOW},
};

struct SignalName {
  const char* name;
  int value;
};
constexpr SignalName kSignalNames[] = {
    {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}};

int parse_errno(const char* text) {
  for (const ErrnoName& known : kErrnoNames) {
    if (std::strcmp(text, known.name) == 0) return known.value;
  }
  return std::atoi(text);
}

Outcome parse_outcome(const char* text) {
  Outcome outcome;
  if (std::strncmp(text, "BYTES=", 6) == 0) {
    outcome.most_bytes = std::atol(text + 6);
    return outcome;
  }
  for (const SignalName& known : kSignalNames) {
    if (std::strcmp(text, known.name) == 0) {
      outcome.signal_number = known.value;
      return outcome;
    }
  }
  outcome.error = parse_errno(text);
  return outcome;
}

void complain(const char* rule) {
  std::fprintf(stderr, "tonark fault library: rule not understood: %s\n", rule);
}

// "CALL:NAME:ERRNO:TIMES[:SKIP]"
void parse_rule(char* text) {
  char* fields[5] = {};
  int count = 0;
  for (char* field = text; field != nullptr && count < 5; ++count) {
    fields[count] = field;
    char* colon = std::strchr(field, ':');
    if (colon != nullptr) *colon++ = '\0';
    field = colon;
  }
  if (count < 4 || rule_count == kMaxRules || std::strlen(fields[0]) >= sizeof rules[0].call ||
      std::strlen(fields[1]) >= sizeof rules[0].pattern) {
    complain(text);
    return;
  }
  Rule& rule = rules[rule_count++];
  std::strcpy(rule.call, fields[0]);
  std::strcpy(rule.pattern, fields[1]);
  rule.outcome = parse_outcome(fields[2]);
  rule.times = std::atoi(fields[3]);
  rule.skip = count == 5 ? std::atoi(fields[4]) : 0;
}

void configure() {
  if (configured) return;
  configured = true;
  const char* setting = std::getenv("TONARK_FAULT");
  if (setting == nullptr) return;
  static char copy[kMaxRules * (kFieldBytes + 64)];
  std::snprintf(copy, sizeof copy, "%s", setting);
  char* next = copy;
  while (next != nullptr && *next != '\0') {
    char* end = std::strchr(next, ';');
    if (end != nullptr) *end++ = '\0';
    if (*next != '\0') parse_rule(next);
    next = end;
  }
}

const char* base_name(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

// One line per call met; the log is written with the plain system calls, so
// that it never meets a rule itself.
void log_failure(const char* call, const char* name, const Outcome& outcome) {
  const char* log = std::getenv("TONARK_FAULT_LOG");
  if (log == nullptr) return;
  if (FILE* out = std::fopen(log, "a")) {
    std::fprintf(out, "%s %s %d\n", call, name,
                 outcome.error != 0 ? outcome.error : outcome.signal_number);
    std::fclose(out);
  }
}

// What this call meets; a default Outcome lets it through.
Outcome outcome_for(const char* call, const char* path) {
  configure();
  if (path == nullptr) return {};
  const char* name = base_name(path);
  for (int i = 0; i < rule_count; ++i) {
    Rule& rule = rules[i];
    if (std::strcmp(rule.call, "*") != 0 && std::strcmp(rule.call, call) != 0) continue;
    if (fnmatch(rule.pattern, name, FNM_CASEFOLD) != 0) continue;
    if (rule.skip > 0) {
      --rule.skip;
      return {};
    }
    if (rule.times <= 0) continue;
    --rule.times;
    log_failure(call, name, rule.outcome);
    return rule.outcome;
  }
  return {};
}

// The file a descriptor is open on, through /proc.
Outcome outcome_for_fd(const char* call, int fd) {
  configure();
  if (rule_count == 0 || fd < 0) return {};
  char link[64];
  char target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t length = ::readlink(link, target, sizeof target - 1);
  if (length <= 0) return {};
  target[length] = '\0';
  return outcome_for(call, target);
}

int fault_for(const char* call, const char* path) { return outcome_for(call, path).error; }
int fault_for_fd(const char* call, int fd) { return outcome_for_fd(call, fd).error; }

// Whether a write may meet a write rule: its bytes hold TONARK_FAULT_WRITING.
bool is_chosen_write(const void* buffer, size_t count) {
  const char* text = std::getenv("TONARK_FAULT_WRITING");
  if (text == nullptr || *text == '\0') return true;
  return memmem(buffer, count, text, std::strlen(text)) != nullptr;
}

size_t at_most(size_t count, const Outcome& outcome) {
  if (outcome.most_bytes < 0) return count;
  return std::min(count, static_cast<size_t>(outcome.most_bytes));
}

// The call has gone through: now the signal its rule asks for.
template <typename Result>
Result then_signal(Result result, const Outcome& outcome) {
  if (outcome.signal_number != 0) {
    const int error = errno;
    ::raise(outcome.signal_number);
    errno = error;
  }
  return result;
}

template <typename Fn>
Fn next(const char* symbol) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, symbol));
}

// Fails the call with the errno that `fault` gives, returning `result`; 0 lets it through.
#define FAIL_OR(fault, result)               \
  do {                                       \
    if (int error_ = (fault); error_ != 0) { \
      errno = error_;                        \
      return result;                         \
    }                                        \
  } while (0)

mode_t mode_argument(int flags, va_list args) {
  const bool has_mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  return has_mode ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

using OpenFn = int (*)(const char*, int, ...);
using OpenatFn = int (*)(int, const char*, int, ...);

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  const Outcome outcome = outcome_for("open", path);
  FAIL_OR(outcome.error, -1);
  static auto real = next<OpenFn>("open");
  return then_signal(real(path, flags, mode), outcome);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  const Outcome outcome = outcome_for("open", path);
  FAIL_OR(outcome.error, -1);
  static auto real = next<OpenFn>("open64");
  return then_signal(real(path, flags, mode), outcome);
}

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  const Outcome outcome = outcome_for("open", path);
  FAIL_OR(outcome.error, -1);
  static auto real = next<OpenatFn>("openat");
  return then_signal(real(dir, path, flags, mode), outcome);
}

int openat64(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  const Outcome outcome = outcome_for("open", path);
  FAIL_OR(outcome.error, -1);
  static auto real = next<OpenatFn>("openat64");
  return then_signal(real(dir, path, flags, mode), outcome);
}

ssize_t read(int fd, void* buffer, size_t count) {
  const Outcome outcome = outcome_for_fd("read", fd);
  FAIL_OR(outcome.error, -1);
  static auto real = next<ssize_t (*)(int, void*, size_t)>("read");
  return then_signal(real(fd, buffer, at_most(count, outcome)), outcome);
}

ssize_t __read_chk(int fd, void* buffer, size_t count, size_t room) {
  FAIL_OR(fault_for_fd("read", fd), -1);
  static auto real = next<ssize_t (*)(int, void*, size_t, size_t)>("__read_chk");
  return real(fd, buffer, count, room);
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t at) {
  FAIL_OR(fault_for_fd("read", fd), -1);
  static auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
  return real(fd, buffer, count, at);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t at) {
  FAIL_OR(fault_for_fd("read", fd), -1);
  static auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
  return real(fd, buffer, count, at);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  const Outcome outcome = is_chosen_write(buffer, count) ? outcome_for_fd("write", fd) : Outcome{};
  FAIL_OR(outcome.error, -1);
  static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  return then_signal(real(fd, buffer, at_most(count, outcome)), outcome);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t at) {
  const Outcome outcome = outcome_for_fd("write", fd);
  FAIL_OR(outcome.error, -1);
  static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  return then_signal(real(fd, buffer, at_most(count, outcome), at), outcome);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t at) {
  FAIL_OR(fault_for_fd("write", fd), -1);
  static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
  return real(fd, buffer, count, at);
}

int ftruncate(int fd, off_t length) {
  FAIL_OR(fault_for_fd("ftruncate", fd), -1);
  static auto real = next<int (*)(int, off_t)>("ftruncate");
  return real(fd, length);
}

int ftruncate64(int fd, off_t length) {
  FAIL_OR(fault_for_fd("ftruncate", fd), -1);
  static auto real = next<int (*)(int, off_t)>("ftruncate64");
  return real(fd, length);
}

off_t lseek(int fd, off_t offset, int whence) {
  FAIL_OR(fault_for_fd("lseek", fd), -1);
  static auto real = next<off_t (*)(int, off_t, int)>("lseek");
  return real(fd, offset, whence);
}

off_t lseek64(int fd, off_t offset, int whence) {
  FAIL_OR(fault_for_fd("lseek", fd), -1);
  static auto real = next<off_t (*)(int, off_t, int)>("lseek64");
  return real(fd, offset, whence);
}

int fsync(int fd) {
  FAIL_OR(fault_for_fd("fsync", fd), -1);
  static auto real = next<int (*)(int)>("fsync");
  return real(fd);
}

int close(int fd) {
  const int error = fault_for_fd("close", fd);
  static auto real = next<int (*)(int)>("close");
  const int result = real(fd);
  FAIL_OR(error, -1);
  return result;
}

int fstat(int fd, struct stat* status) {
  FAIL_OR(fault_for_fd("stat", fd), -1);
  static auto real = next<int (*)(int, struct stat*)>("fstat");
  return real(fd, status);
}

int fstat64(int fd, struct stat64* status) {
  FAIL_OR(fault_for_fd("stat", fd), -1);
  static auto real = next<int (*)(int, struct stat64*)>("fstat64");
  return real(fd, status);
}

int stat(const char* path, struct stat* status) {
  FAIL_OR(fault_for("stat", path), -1);
  static auto real = next<int (*)(const char*, struct stat*)>("stat");
  return real(path, status);
}

int stat64(const char* path, struct stat64* status) {
  FAIL_OR(fault_for("stat", path), -1);
  static auto real = next<int (*)(const char*, struct stat64*)>("stat64");
  return real(path, status);
}

int lstat(const char* path, struct stat* status) {
  FAIL_OR(fault_for("stat", path), -1);
  static auto real = next<int (*)(const char*, struct stat*)>("lstat");
  return real(path, status);
}

int lstat64(const char* path, struct stat64* status) {
  FAIL_OR(fault_for("stat", path), -1);
  static auto real = next<int (*)(const char*, struct stat64*)>("lstat64");
  return real(path, status);
}

int futimens(int fd, const struct timespec times[2]) {
  FAIL_OR(fault_for_fd("futimens", fd), -1);
  static auto real = next<int (*)(int, const struct timespec*)>("futimens");
  return real(fd, times);
}

int rename(const char* from, const char* to) {
  int error = fault_for("rename", from);
  if (error == 0) error = fault_for("rename", to);
  FAIL_OR(error, -1);
  static auto real = next<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

int unlink(const char* path) {
  FAIL_OR(fault_for("unlink", path), -1);
  static auto real = next<int (*)(const char*)>("unlink");
  return real(path);
}

int chdir(const char* path) {
  FAIL_OR(fault_for("chdir", path), -1);
  static auto real = next<int (*)(const char*)>("chdir");
  return real(path);
}

DIR* opendir(const char* path) {
  FAIL_OR(fault_for("opendir", path), nullptr);
  static auto real = next<DIR* (*)(const char*)>("opendir");
  return real(path);
}

dirent* readdir(DIR* directory) {
  FAIL_OR(fault_for_fd("readdir", dirfd(directory)), nullptr);
  static auto real = next<dirent* (*)(DIR*)>("readdir");
  return real(directory);
}

dirent64* readdir64(DIR* directory) {
  FAIL_OR(fault_for_fd("readdir", dirfd(directory)), nullptr);
  static auto real = next<dirent64* (*)(DIR*)>("readdir64");
  return real(directory);
}

}  // extern "C"
