// Where the keys of DOS's standard input come from.
#pragma once

namespace dos_machine {

// True when standard input is redirected from a file (SETUP < KEYS.TXT);
// decided at the first call outside the disk-error dialog (DOS allows no
// IOCTL there), so a program asks once at its start.
bool keys_from_file();

}  // namespace dos_machine
