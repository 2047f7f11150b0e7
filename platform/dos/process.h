// The DOS program's ways out. A normal end, EXIT and a termination chosen
// after a disk error all close the streams, take temporary files away and
// give the user the lines that report failures, once the screen is back.
#pragma once
#include <cstdint>

namespace dos_machine {

// Exit status after the user chose to terminate at a disk error.
inline constexpr uint8_t kTerminatedStatus = 2;

// A temporary file that must not outlive the program (its full name as
// given to DOS); dropped once it was renamed or deleted.
void add_temporary(const char* path);
void drop_temporary(const char* path);

// While the old file of `name` is set aside as `old_copy` for `new_copy` to
// take the name. Should the program end then, or the new copy fail to take
// the name, put_back_aside() renames the old copy back; false when that
// fails too: then both copies stay (the new one is no longer a temporary
// file) and a line on standard error names them.
void note_aside(const char* old_copy, const char* name, const char* new_copy);
void clear_aside();
bool put_back_aside();

// Closes the streams, puts a set-aside file back, removes the temporary files
// and writes the reported failure lines to standard error.
void finish_work();

// The normal end after MAIN returned: 0, or 1 when a failure was reported.
uint8_t finish();

// Streams still open at the end (stream.cpp).
void close_streams();

}  // namespace dos_machine
