// The DOS call library's example screen, the same on both machines: a few
// coloured lines written straight into screen memory with TPRINT and
// TCOLOR, the program's directories, and a wait for a key with GETKEY. The
// texts live in far memory, in a DOS block from FMALLOC.
#pragma once

namespace screen_example {

// Draws the screen, waits for a key and gives the block back. False when DOS
// had no memory for the texts.
bool run();

}  // namespace screen_example
