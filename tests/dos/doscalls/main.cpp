// DOSCALLS.COM: the DOS call library's cases, as the host tests run them, on
// real DOS: memory blocks, handles, the BIOS keyboard, screen memory and the
// timer. Results go to DOSCALLS.TXT in the current directory, which must hold
// the subdirectory Sub\Inner and nothing else the checks make.
#include "tests/dos/doscalls/checks.h"
#include "tests/dos/doscalls/report.h"

int main(int, char**) {
  if (!calls_test::open_report()) return 3;
  calls_test::memory_checks();
  calls_test::file_checks();
  calls_test::screen_checks();
  calls_test::close_report();
  return 0;
}
