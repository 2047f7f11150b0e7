// GETTIMERINTERRUPTVECTOR and SETTIMERINTERRUPTVECTOR: vector 8 and channel 0
// of the 8253/8254 interval timer.
#include "doscalls/screen.h"

namespace doscalls {
namespace {

using namespace platform::machine;

constexpr FarPtr kVector8Offset = {8 * 4, 0};
constexpr FarPtr kVector8Segment = {8 * 4 + 2, 0};

constexpr uint16_t kTimerData0 = 0x40;
constexpr uint16_t kTimerControl = 0x43;
// Channel 0, low byte then high byte, mode 3 (square wave), binary count.
constexpr uint8_t kChannel0SquareWave = 0x36;

}  // namespace

FarPtr GETTIMERINTERRUPTVECTOR() { return {PEEKW(kVector8Offset), PEEKW(kVector8Segment)}; }

void SETTIMERINTERRUPTVECTOR(uint16_t ADDRESSL, uint16_t ADDRESSH, uint16_t DIVISOR) {
  DISABLE();  // no tick between the new vector and the new rate
  POKEW(kVector8Offset, ADDRESSL);
  POKEW(kVector8Segment, ADDRESSH);
  // The timer needs a moment between writes to its ports.
  OUTPORTB(kTimerControl, kChannel0SquareWave);
  IO_DELAY();
  OUTPORTB(kTimerData0, static_cast<uint8_t>(DIVISOR));  // 0 and 0: 65536
  IO_DELAY();
  OUTPORTB(kTimerData0, static_cast<uint8_t>(DIVISOR >> 8));
  ENABLE();
}

}  // namespace doscalls
