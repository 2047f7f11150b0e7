// TSCREEN.COM: the DOS call library's example screen (screen_example.h) on
// real DOS, on the real screen memory and keyboard.
#include "platform/dos_services.h"
#include "tools/screen_example.h"

int main(int, char**) {
  if (screen_example::run()) return 0;
  platform::dos::STDERR_WRITE("TSCREEN: no DOS memory for the texts\n");
  platform::dos::EXIT(1);
}
