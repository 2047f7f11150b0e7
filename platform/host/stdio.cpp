// Standard output and standard error as a DOS program has them: output to
// the terminal appears on the (emulated) screen at the cursor through the
// teletype; redirected output goes to its file.
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/dos_services.h"
#include "platform/host/process.h"
#include "platform/host/terminal/terminal.h"
#include "platform/video.h"

namespace platform::dos {

void STDOUT_WRITE(const char* text) {
  if (host::terminal::is_open() && ::isatty(STDOUT_FILENO)) {
    for (const char* p = text; *p != '\0'; ++p) {
      if (*p == '\n') platform::video::teletype('\r');  // text mode: LF becomes CR LF
      platform::video::teletype(static_cast<uint8_t>(*p));
    }
    return;
  }
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t written = ::write(STDOUT_FILENO, text, left);
    if (written <= 0) return;  // a closed or full standard output loses the line, as on DOS
    text += written;
    left -= static_cast<size_t>(written);
  }
}

void STDERR_WRITE(const char* text) {
  std::string line(text);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  host::process::report(line);
}

}  // namespace platform::dos
