// The DOS machine has no interrupt entry stubs yet, so SETUP.COM starts as
// if an argument had been given and never runs the card detection, the
// only user of handler addresses. Should anything ask for one all the same,
// the program ends with a message rather than point a vector at nothing.
#include "platform/dos.h"
#include "platform/machine.h"

namespace platform::machine {

FarPtr HANDLER_ADDRESS(InterruptHandler) {
  platform::dos::STDERR_WRITE("Card detection is not available in this build.");
  platform::dos::EXIT(1);
}

}  // namespace platform::machine
