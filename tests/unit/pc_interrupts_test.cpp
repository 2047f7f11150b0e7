// The emulated PC's interrupt path: the two 8259s, the interrupt flag, the
// vector table and the BIOS defaults, seen through the program's calls.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/pc/bios.h"
#include "platform/host/pc/testing.h"
#include "platform/machine.h"

namespace {

using host::pc::Board;
namespace machine = platform::machine;

struct Taken {
  int handler;
  bool interrupt_flag;
};
std::vector<Taken> taken;
bool end_interrupts = true;  // whether the test handlers send their EOIs

void record(int handler) {
  taken.push_back({handler, host::pc::board().cpu().interrupt_flag()});
  if (!end_interrupts) return;
  if (handler >= 8) machine::OUTPORTB(0xA0, 0x20);
  machine::OUTPORTB(0x20, 0x20);
}
void handler_irq2() { record(2); }
void handler_irq3() { record(3); }
void handler_irq5() { record(5); }
void handler_irq10() { record(10); }

void install(uint8_t vector, machine::InterruptHandler handler) {
  const machine::FarPtr address = machine::HANDLER_ADDRESS(handler);
  machine::POKEW({static_cast<uint16_t>(vector * 4), 0}, address.offset);
  machine::POKEW({static_cast<uint16_t>(vector * 4 + 2), 0}, address.segment);
}

class Interrupts : public ::testing::Test {
 protected:
  void SetUp() override {
    taken.clear();
    end_interrupts = true;
    pc = &host::pc::testing::boot_with({});
  }
  void raise(int irq) { pc->pics().set_irq(irq, true); }
  std::vector<int> handlers_run() const {
    std::vector<int> run;
    for (const Taken& t : taken) run.push_back(t.handler);
    return run;
  }
  Board* pc = nullptr;
};

// DOSBox's masks: IRQ 9 among the masked lines.
TEST_F(Interrupts, BootsWithBiosMasksAndEveryVectorAtItsOwnBiosDefault) {
  EXPECT_EQ(machine::INPORTB(0x21), 0xF8);
  EXPECT_EQ(machine::INPORTB(0xA1), 0xEE);
  for (unsigned vector = 0; vector < 256; ++vector) {
    const machine::FarPtr expected = host::pc::bios::default_entry(static_cast<uint8_t>(vector));
    ASSERT_EQ(machine::PEEKW({static_cast<uint16_t>(vector * 4), 0}), expected.offset);
    ASSERT_EQ(machine::PEEKW({static_cast<uint16_t>(vector * 4 + 2), 0}), expected.segment);
  }
  machine::OUTPORTB(0x21, 0x5A);
  EXPECT_EQ(machine::INPORTB(0x21), 0x5A);
}

TEST_F(Interrupts, AMaskedRequestIsTakenTheMomentItsLineIsUnmasked) {
  install(0x0D, handler_irq5);
  raise(5);  // IRQ 5 is masked at boot
  machine::WAIT_LOOK();
  EXPECT_TRUE(taken.empty());
  machine::OUTPORTB(0x21, 0xF8 & ~0x20);
  ASSERT_EQ(handlers_run(), std::vector<int>{5});
  EXPECT_FALSE(taken[0].interrupt_flag) << "handlers run with interrupts disabled";
  EXPECT_TRUE(pc->cpu().interrupt_flag()) << "the return from interrupt enables them again";
}

TEST_F(Interrupts, WithInterruptsDisabledARequestWaitsForEnable) {
  install(0x0D, handler_irq5);
  machine::OUTPORTB(0x21, 0x00);
  machine::DISABLE();
  raise(5);
  machine::WAIT_LOOK();
  (void)machine::INPORTB(0x21);
  EXPECT_TRUE(taken.empty());
  machine::ENABLE();
  EXPECT_EQ(handlers_run(), std::vector<int>{5});
}

TEST_F(Interrupts, ARequestRaisedDuringAWaitIsTakenAtThatLook) {
  install(0x0B, handler_irq3);
  machine::OUTPORTB(0x21, 0x00);
  pc->attach<host::pc::testing::LineAtLook>(pc->pics(), 3, pc->looks() + 3);
  machine::WAIT_LOOK();
  machine::WAIT_LOOK();
  EXPECT_TRUE(taken.empty());
  machine::WAIT_LOOK();
  EXPECT_EQ(handlers_run(), std::vector<int>{3});
}

TEST_F(Interrupts, ALowerPriorityLineWaitsUntilTheHigherOneHasEnded) {
  install(0x0B, handler_irq3);
  install(0x0D, handler_irq5);
  machine::OUTPORTB(0x21, 0x00);
  end_interrupts = false;
  machine::DISABLE();
  raise(5);
  raise(3);
  machine::ENABLE();
  EXPECT_EQ(handlers_run(), std::vector<int>{3});
  machine::OUTPORTB(0x20, 0x0B);  // read the in-service register
  EXPECT_EQ(machine::INPORTB(0x20), 0x08);
  machine::OUTPORTB(0x20, 0x20);  // end of IRQ 3: IRQ 5 comes in
  EXPECT_EQ(handlers_run(), (std::vector<int>{3, 5}));
  EXPECT_EQ(machine::INPORTB(0x20), 0x20);
  machine::OUTPORTB(0x20, 0x20);
  EXPECT_EQ(machine::INPORTB(0x20), 0x00);
}

TEST_F(Interrupts, ASlaveLineArrivesOnItsVectorThroughTheCascade) {
  install(0x72, handler_irq10);
  machine::OUTPORTB(0xA1, 0x00);
  machine::OUTPORTB(0x21, 0xFF);  // cascade masked: nothing from the slave
  raise(10);
  machine::WAIT_LOOK();
  EXPECT_TRUE(taken.empty());
  machine::OUTPORTB(0x21, 0xFB);
  EXPECT_EQ(handlers_run(), std::vector<int>{10});
  EXPECT_EQ(pc->pics().master().in_service(), 0);
  EXPECT_EQ(pc->pics().slave().in_service(), 0);
}

// IRQ 2 from the bus comes to its vector straight from the master, as in
// DOSBox. IRQ 9 is masked at boot; unmasked, the BIOS ends it at the slave
// and passes it on to the IRQ 2 vector.
TEST_F(Interrupts, IrqTwoAndAnUnmaskedIrqNineReachTheIrqTwoVector) {
  struct Case {
    int irq;
    uint8_t slave_mask;
    std::vector<int> handlers;
    uint32_t slave_eois;
  };
  const std::vector<Case> cases{
      {2, 0xEE, {2}, 0},
      {9, 0xEE, {}, 0},
      {9, 0xEC, {2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "IRQ " << c.irq << ", slave mask " << int(c.slave_mask));
    SetUp();
    install(0x0A, handler_irq2);
    machine::OUTPORTB(0xA1, c.slave_mask);
    raise(c.irq);
    machine::WAIT_LOOK();
    EXPECT_EQ(handlers_run(), c.handlers);
    EXPECT_EQ(pc->bus().writes(0xA0), c.slave_eois);
    EXPECT_EQ(pc->pics().master().in_service(), 0);
    EXPECT_EQ(pc->pics().slave().in_service(), 0);
  }
}

// A request whose vector still leads to the BIOS is ended there; a line
// that stays raised is taken once, not over and over.
TEST_F(Interrupts, TheBiosDefaultEndsAnUnclaimedInterruptOnce) {
  struct Case {
    int irq;
    uint8_t master_mask;
    uint8_t slave_mask;
    uint32_t slave_eois;
  };
  for (Case c : {Case{5, 0x00, 0xFF, 0}, Case{14, 0x00, 0x00, 1}}) {
    SCOPED_TRACE(c.irq);
    SetUp();
    machine::OUTPORTB(0x21, c.master_mask);
    machine::OUTPORTB(0xA1, c.slave_mask);
    raise(c.irq);
    for (int look = 0; look < 10; ++look) machine::WAIT_LOOK();
    EXPECT_EQ(pc->cpu().interrupts_taken(), 1u);
    EXPECT_EQ(pc->bus().writes(0x20), 1u);
    EXPECT_EQ(pc->bus().writes(0xA0), c.slave_eois);
    EXPECT_EQ(pc->pics().master().in_service(), 0);
    EXPECT_EQ(pc->pics().slave().in_service(), 0);
  }
}

TEST_F(Interrupts, AVectorLeadingNowhereStopsTheMachineWithAMessage) {
  machine::POKEW({0x0D * 4, 0}, 0x1234);
  machine::POKEW({0x0D * 4 + 2, 0}, 0x5678);
  EXPECT_DEATH(
      {
        raise(5);
        machine::OUTPORTB(0x21, 0x00);
      },
      "interrupt 0x0D leads to 5678:1234");
}

}  // namespace
