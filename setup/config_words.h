// The hardware words of a catalogued driver in its file (bytes 262-267,
// each word low byte first; see catalogue.h for the whole header).
#pragma once
#include <cstdint>

namespace setup {

// Writes BASEADDR, IRQ and OTHER of `driver` into its file, changed or not.
// 0 when all six bytes reached the file, -1 when it could not be opened for
// update or a seek, write or close failed. Nothing is written through a
// stream that failed to open.
int16_t WRITEWORDS(int16_t driver);

// Sets the three words of `driver` to what its file holds; a word the file
// cannot give (gone, unreadable, too short) takes its value from `known`,
// the words last known to be on disk.
void RELOADWORDS(int16_t driver, const int16_t known[3]);

// Tells the user in the dialog's text window that the words of `name` could
// not be written, and waits for a key.
void SHOWWRITEFAILURE(const char* name);

}  // namespace setup
