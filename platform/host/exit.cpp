#include "platform/dos_services.h"
#include "platform/host/process.h"

namespace platform::dos {

// What the program leaves on the screen when it ends here (the fatal error,
// the termination message) stays readable once the terminal is back.
void EXIT(int16_t code) {
  host::process::show_screen_on_exit();
  host::process::exit(code);
}

}  // namespace platform::dos
