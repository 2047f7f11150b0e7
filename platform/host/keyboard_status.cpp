// INT 16h function 01h on the host: the keyboard status, with the emulated
// screen presented first, as the terminal shows it only when asked.
#include "platform/doscalls_services.h"
#include "platform/host/video_device.h"
#include "platform/host/screen_memory.h"
#include "platform/host/terminal/terminal.h"

namespace platform::doscalls_services {

bool KEY_WAITING() {
  if (host::terminal::is_open()) {
    host::terminal::present(platform::video::screen_cells(), platform::video::cursor_column(),
                            platform::video::cursor_row(), host::video::cursor_shape());
  }
  return platform::keyboard::ready();
}

}  // namespace platform::doscalls_services
