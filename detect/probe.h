// IRQ discovery: temporary handlers on IRQ 2, 3, 5, 7 and 10 watch for the
// interrupt the DSP raises on command 0xF2; IRQ 9, which an AT's BIOS passes
// on to IRQ 2's vector, is unmasked with IRQ 2.
#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace detect {

// A vector table entry: offset word, then segment word.
struct SEG_OFF {
  uint16_t POFF;
  uint16_t PSEG;
};
union FARPTR {
  uint32_t DPTR;
  SEG_OFF XPTR;
};

// Step status of VERIFY_INTR.
inline constexpr int16_t kInterruptSeen = 0;
inline constexpr int16_t kNoInterrupt = 3;

// The IRQ whose probe handler ran last; 0 = none. Written in interrupt
// context, so every look reads it anew.
extern volatile uint8_t INTR_NUM;

// The controllers' masks before the probe, saved by its first setup.
extern uint8_t PIC0_val;
extern uint8_t PIC1_val;

// Installs `handler` on the vector of `irq`, keeping the old entry in `slot`,
// and unmasks the line.
void SETUP_INTERRUPT(uint8_t irq, platform::machine::InterruptHandler handler, FARPTR& slot);
// Puts the line's mask bit and its vector back from `slot`.
void RESTORE_INTERRUPT(uint8_t irq, const FARPTR& slot);

// The probe handler's five entries.
void DUMMY_DMA_INT2();
void DUMMY_DMA_INT3();
void DUMMY_DMA_INT5();
void DUMMY_DMA_INT7();
void DUMMY_DMA_INT10();

// Makes the DSP at IO_ADDX raise its interrupt and waits at least 2048 looks
// and 10 ms of the PC's clock for a probe handler to see it: kInterruptSeen
// (INTR_NUM holds the IRQ; a card on IRQ 9 is seen as 2) or kNoInterrupt.
// The vectors and masks are put back either way.
int16_t VERIFY_INTR();

}  // namespace detect
