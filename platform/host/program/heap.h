// The program's heap on the host, with a limit that tests can set to see
// how the program meets a full heap.
#pragma once
#include <cstddef>

namespace host::heap {

// From now on an allocation that would bring the bytes in use above `bytes`
// fails (MALLOC, REALLOC and FARMALLOC give null).
void set_limit(size_t bytes);
void clear_limit();

// Bytes in blocks handed out and not yet freed.
size_t in_use();

}  // namespace host::heap
