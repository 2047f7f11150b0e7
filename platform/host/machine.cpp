// The PC hardware of the host: the emulated PC.
#include "platform/machine.h"

#include "platform/host/pc/board.h"
#include "platform/host/pc/handlers.h"
#include "platform/host/pc/memory.h"

namespace platform::machine {

using host::pc::board;

uint8_t INPORTB(uint16_t port) { return board().in(port); }
void OUTPORTB(uint16_t port, uint8_t value) { board().out(port, value); }

void DISABLE() { board().disable(); }
void ENABLE() { board().enable(); }
void WAIT_LOOK() { board().wait_look(); }

FarPtr HANDLER_ADDRESS(InterruptHandler handler) { return host::pc::handlers::address_of(handler); }

uint8_t PEEKB(FarPtr at) { return host::pc::memory()[host::pc::wrap(linear(at))]; }
void POKEB(FarPtr at, uint8_t value) { host::pc::memory()[host::pc::wrap(linear(at))] = value; }

// Little-endian; the high byte wraps at 1 MiB on its own, as on the PC.
uint16_t PEEKW(FarPtr at) {
  const uint32_t address = linear(at);
  const uint8_t low = host::pc::memory()[host::pc::wrap(address)];
  const uint8_t high = host::pc::memory()[host::pc::wrap(address + 1)];
  return static_cast<uint16_t>(low | high << 8);
}

void POKEW(FarPtr at, uint16_t value) {
  const uint32_t address = linear(at);
  host::pc::memory()[host::pc::wrap(address)] = static_cast<uint8_t>(value);
  host::pc::memory()[host::pc::wrap(address + 1)] = static_cast<uint8_t>(value >> 8);
}

}  // namespace platform::machine
