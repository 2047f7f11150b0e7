// Signals while the terminal is in full-screen mode: resizes wake the key
// reader; ends and crashes give the terminal back first.
#pragma once

namespace host::terminal::signals {

// Watches SIGWINCH. Returns the read end of a pipe that becomes readable
// after a resize, or -1. Installed before curses starts, so curses keeps
// its own handler out.
int watch_resizes();
void stop_watching_resizes();

// SIGTERM, SIGHUP, SIGINT, SIGQUIT: `restore`, then the program's exit work,
// then the process dies of that signal; one ignored at start stays ignored.
// SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT: `restore`, then the handler that
// was there before (a sanitizer's report), else the default action.
// `restore` must be async-signal-safe.
void install(void (*restore)());

}  // namespace host::terminal::signals
