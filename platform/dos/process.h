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

// While a file is renamed onto a name whose old file is already deleted, the
// renamed file is the only copy: should the program end during that rename
// (a disk error, and the user ends the program), the user is told where the
// copy stays.
void note_only_copy(const char* path, const char* meant_for);
void clear_only_copy();

// Closes the streams, removes the temporary files and writes the reported
// failure lines to standard error.
void finish_work();

// The normal end after MAIN returned: 0, or 1 when a failure was reported.
uint8_t finish();

// Streams still open at the end (stream.cpp).
void close_streams();

}  // namespace dos_machine
