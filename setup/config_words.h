// The hardware words of a catalogued driver in its file (bytes 262-267,
// each word low byte first; see catalogue.h for the whole header).
#pragma once
#include <cstdint>

namespace setup {

// Writes BASEADDR, IRQ and OTHER of `driver` into its file, changed or not,
// as one write of the six bytes. 0 when all six reached the file; -1 when it
// could not be opened for update, its header could not be read, or a seek,
// the write or the close failed. The file then holds all old or all new
// words, never a mix: a failed write puts the old bytes back. Nothing is
// written through a stream that failed to open.
int16_t WRITEWORDS(int16_t driver);

// Sets the three words of `driver` to what its file holds; when the file
// cannot give all six bytes (gone, unreadable, too short) the three words
// take their values from `known`, the words last known to be on disk.
void RELOADWORDS(int16_t driver, const int16_t known[3]);

// Tells the user in the dialog's text window that the words of `name` could
// not be written, and waits for a key.
void SHOWWRITEFAILURE(const char* name);

}  // namespace setup
