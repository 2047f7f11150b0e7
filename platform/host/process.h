// The host program's ways out. Every exit (normal end, EXIT, a termination
// chosen after a disk error, signals) goes through here, so the terminal is
// always given back and temporary files never stay behind.
#pragma once
#include <functional>
#include <string>

namespace host::process {

// Exit status after the user chose to terminate at a disk error.
inline constexpr int kTerminatedStatus = 2;

// Work to do on every way out, in reverse order of registration; each must be
// safe to run twice. The terminal registers its close here.
void at_exit(void (*restore)());

// A line for the user, printed on standard error once the terminal is back.
// A reported failure makes the exit status nonzero.
void report(const std::string& line);
bool failure_reported();

// Lines of the emulated screen to print after leaving full-screen mode: the
// text a DOS program leaves on the screen when it ends there. They go to the
// controlling terminal the screen was drawn on, and to standard error as
// well when that is not the terminal.
void show_screen_on_exit();

// A temporary file that must not outlive an abnormal end, already made by
// this run.
void add_temporary(const std::string& path);
void drop_temporary(const std::string& path);

// Makes a temporary file: its name is remembered first, then `create` (an
// open with O_CREAT | O_EXCL, returning a descriptor or -1 with errno) runs
// with the ending signals held, and the file counts as this run's only once
// it returned a descriptor. So no moment leaves it behind, and a file of
// that name made by someone else is never removed. -1 with errno when not
// made (then nothing is remembered).
int create_temporary(const std::string& path, const std::function<int()>& create);

// Removes the temporary files now (async-signal-safe): a crash ends the
// program without the exit work.
void remove_temporaries();

// Runs the exit work and ends the process.
[[noreturn]] void exit(int status);

// The normal end after MAIN returned: 0, or 1 when a failure was reported.
[[noreturn]] void finish();

// Runs the exit work from a signal handler (async-signal-safe parts only)
// and ends the process by that signal, with its default action.
void exit_from_signal(int signal_number);

}  // namespace host::process
