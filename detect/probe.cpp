#include "detect/probe.h"

#include "detect/clock.h"
#include "detect/dsp.h"

namespace detect {

using namespace platform::machine;

volatile uint8_t INTR_NUM = 0;
uint8_t PIC0_val = 0;
uint8_t PIC1_val = 0;

namespace {

constexpr uint16_t kMasterCommand = 0x20;
constexpr uint16_t kMasterMask = 0x21;
constexpr uint16_t kSlaveCommand = 0xA0;
constexpr uint16_t kSlaveMask = 0xA1;
constexpr uint8_t kEndOfInterrupt = 0x20;  // non-specific
constexpr uint8_t kRaiseInterrupt = 0xF2;
constexpr uint16_t kLooks = 2048;

// Saved slots of the probed vectors.
FARPTR INT2, INT3, INT5, INT7, INT10;

// Cleared at the start of each probe; the first setup saves the masks.
bool masks_saved = false;

uint8_t VECTOR_OF(uint8_t irq) { return static_cast<uint8_t>(irq < 8 ? irq + 8 : irq + 0x68); }
FarPtr ENTRY_OF(uint8_t irq) { return {static_cast<uint16_t>(VECTOR_OF(irq) * 4), 0}; }
FarPtr SEGMENT_WORD(FarPtr entry) { return {static_cast<uint16_t>(entry.offset + 2), 0}; }

// On an AT the bus's IRQ 2 pin is the slave's IRQ 9 (the master's line 2
// carries the cascade), and the BIOS's INT 71h handler ends it at the slave
// and passes it on to INT 0Ah. So IRQ 2's setup unmasks IRQ 9 as well, and
// its restore masks it again by the same rule; vector 71h stays the BIOS's.
constexpr uint8_t kBusIrq2 = 2;
constexpr uint8_t kIrq9SlaveBit = 0x02;

uint8_t MASTER_BIT(uint8_t irq) { return irq < 8 ? static_cast<uint8_t>(1u << irq) : 0; }
uint8_t SLAVE_BIT(uint8_t irq) {
  if (irq == kBusIrq2) return kIrq9SlaveBit;
  return irq >= 8 ? static_cast<uint8_t>(1u << (irq - 8)) : 0;
}

// The common body of the five entries. Runs with interrupts disabled.
void DUMMY_ISR(uint8_t irq) {
  INTR_NUM = irq;
  (void)INPORTB(static_cast<uint16_t>(IO_ADDX + kReadStatusPort));  // acknowledges the DSP
  OUTPORTB(kMasterCommand, kEndOfInterrupt);
  if (irq > 7) OUTPORTB(kSlaveCommand, kEndOfInterrupt);
}

// At least kLooks looks, as fast as the processor goes, and on until
// kWaitMs have passed on the PC's clock since the command, so that a fast
// processor does not give up before the DSP has answered. Only INTR_NUM
// and the clock are read while waiting: reading the DSP's status port
// would acknowledge (and so cancel) an interrupt not yet taken.
int16_t WAIT_FOR_INTERRUPT() {
  WaitClock clock = START_CLOCK();
  for (uint16_t look = 0; look < kLooks; ++look) {
    WAIT_LOOK();
    if (INTR_NUM != 0) return kInterruptSeen;
  }
  while (!TIME_IS_UP(clock)) {
    WAIT_LOOK();
    if (INTR_NUM != 0) return kInterruptSeen;
  }
  return kNoInterrupt;
}

}  // namespace

void DUMMY_DMA_INT2() { DUMMY_ISR(2); }
void DUMMY_DMA_INT3() { DUMMY_ISR(3); }
void DUMMY_DMA_INT5() { DUMMY_ISR(5); }
void DUMMY_DMA_INT7() { DUMMY_ISR(7); }
void DUMMY_DMA_INT10() { DUMMY_ISR(10); }

void SETUP_INTERRUPT(uint8_t irq, InterruptHandler handler, FARPTR& slot) {
  DISABLE();
  const FarPtr entry = ENTRY_OF(irq);
  slot.XPTR.POFF = PEEKW(entry);
  slot.XPTR.PSEG = PEEKW(SEGMENT_WORD(entry));
  const FarPtr address = HANDLER_ADDRESS(handler);
  POKEW(entry, address.offset);
  POKEW(SEGMENT_WORD(entry), address.segment);

  const uint8_t slave = INPORTB(kSlaveMask);
  if (!masks_saved) PIC1_val = slave;
  OUTPORTB(kSlaveMask, static_cast<uint8_t>(slave & ~SLAVE_BIT(irq)));
  const uint8_t master = INPORTB(kMasterMask);
  if (!masks_saved) PIC0_val = master;
  OUTPORTB(kMasterMask, static_cast<uint8_t>(master & ~MASTER_BIT(irq)));
  masks_saved = true;
  ENABLE();
}

void RESTORE_INTERRUPT(uint8_t irq, const FARPTR& slot) {
  DISABLE();
  OUTPORTB(kSlaveMask, static_cast<uint8_t>((INPORTB(kSlaveMask) | SLAVE_BIT(irq)) & PIC1_val));
  OUTPORTB(kMasterMask, static_cast<uint8_t>((INPORTB(kMasterMask) | MASTER_BIT(irq)) & PIC0_val));
  const FarPtr entry = ENTRY_OF(irq);
  POKEW(entry, slot.XPTR.POFF);
  POKEW(SEGMENT_WORD(entry), slot.XPTR.PSEG);
  ENABLE();
}

int16_t VERIFY_INTR() {
  masks_saved = false;
  SETUP_INTERRUPT(2, DUMMY_DMA_INT2, INT2);
  SETUP_INTERRUPT(3, DUMMY_DMA_INT3, INT3);
  SETUP_INTERRUPT(5, DUMMY_DMA_INT5, INT5);
  SETUP_INTERRUPT(7, DUMMY_DMA_INT7, INT7);
  SETUP_INTERRUPT(10, DUMMY_DMA_INT10, INT10);
  INTR_NUM = 0;
  WRITE_DSP(static_cast<uint16_t>(IO_ADDX + kWritePort), kRaiseInterrupt);

  const int16_t status = WAIT_FOR_INTERRUPT();

  RESTORE_INTERRUPT(2, INT2);
  RESTORE_INTERRUPT(3, INT3);
  RESTORE_INTERRUPT(5, INT5);
  RESTORE_INTERRUPT(7, INT7);
  RESTORE_INTERRUPT(10, INT10);
  return status;
}

}  // namespace detect
