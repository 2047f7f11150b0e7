// Card detection on a table of emulated machines, slow and fast: the result,
// and the probed vectors, vector 71h and both controller masks exactly as
// before every run.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "detect/sbdetect.h"
#include "platform/host/pc/pc.h"
#include "platform/host/pc/testing.h"
#include "platform/machine.h"

namespace {

using host::pc::Board;
using host::pc::DspConfig;
using host::pc::DspFaults;

DspConfig card(uint16_t base, int irq, DspFaults faults = {}, uint8_t major = 4,
               uint8_t minor = 5) {
  DspConfig config;
  config.base = base;
  config.irq = irq;
  config.major = major;
  config.minor = minor;
  config.faults = faults;
  return config;
}

DspFaults wrong_identification() { return DspFaults{.wrong_identification = true}; }
DspFaults version_never() { return DspFaults{.version_never = true}; }
DspFaults interrupt_never() { return DspFaults{.interrupt_never = true}; }

// A card at 0x220 on IRQ 5 whose answer bytes show at this status read.
DspConfig answers_at(uint32_t read) {
  DspConfig config = card(0x220, 5);
  config.answer_at_read = read;
  return config;
}
// A card at 0x220 on IRQ 5 whose 0xF2 interrupt comes at this look.
DspConfig interrupt_at(uint32_t look) {
  DspConfig config = card(0x220, 5);
  config.interrupt_at_look = look;
  return config;
}

// Processor speeds, in looks of the wait loop per millisecond.
constexpr uint32_t kSlow = 100;  // 2048 looks take 20 ms
constexpr uint32_t kDosboxDefault = host::pc::kDefaultLooksPerMs;
constexpr uint32_t kDosbox30000 = 3372;  // DOSBox at cycles=fixed 30000
constexpr uint32_t kFast = 100000;       // a fast Pentium
// The look at which this many milliseconds have passed at `speed`.
constexpr uint32_t after_ms(double ms, uint32_t speed) { return static_cast<uint32_t>(ms * speed); }

struct OtherDevice {
  int irq;
  uint64_t at_look;
};

// The mask registers as the system had them before the detection, where a
// machine's other devices have unmasked their lines.
struct Masks {
  uint8_t master;
  uint8_t slave;
};
constexpr Masks kBootMasks{0xF8, 0xEE};

struct Machine {
  std::string name;
  std::vector<DspConfig> cards;
  std::optional<OtherDevice> other;
  bool found;
  int16_t base;
  int16_t irq;
  Masks masks = kBootMasks;
  uint32_t looks_per_ms = kDosboxDefault;
};

// What the probe touches: the five vectors and both mask registers; and
// vector 71h (IRQ 9), which stays the BIOS's.
struct Snapshot {
  std::array<uint32_t, 6> vectors;
  uint8_t master_mask;
  uint8_t slave_mask;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(Board& pc) {
  Snapshot s{};
  const std::array<uint8_t, 6> probed{0x0A, 0x0B, 0x0D, 0x0F, 0x72, 0x71};
  for (size_t i = 0; i < probed.size(); ++i) {
    const uint16_t entry = static_cast<uint16_t>(probed[i] * 4);
    s.vectors[i] = platform::machine::PEEKW({entry, 0}) |
                   static_cast<uint32_t>(platform::machine::PEEKW({uint16_t(entry + 2), 0})) << 16;
  }
  s.master_mask = pc.pics().master().mask();
  s.slave_mask = pc.pics().slave().mask();
  return s;
}

const std::vector<Machine>& machines() {
  static const std::vector<Machine> table{
      {"no card", {}, {}, false, 0, 0},
      {"card at 260", {card(0x260, 5)}, {}, true, 0x260, 5},
      {"cards at 220 and 240", {card(0x240, 5), card(0x220, 7)}, {}, true, 0x220, 7},
      {"cards at 210 and 220", {card(0x210, 5), card(0x220, 7)}, {}, true, 0x220, 7},
      {"IRQ 2", {card(0x220, 2)}, {}, true, 0x220, 2},
      {"IRQ 3", {card(0x230, 3)}, {}, true, 0x230, 3},
      {"IRQ 5", {card(0x220, 5)}, {}, true, 0x220, 5},
      {"IRQ 7", {card(0x210, 7)}, {}, true, 0x210, 7},
      {"IRQ 10", {card(0x250, 10)}, {}, true, 0x250, 10},
      {"IRQ 9, masked by the BIOS, is unmasked and reported as IRQ 2",
       {card(0x220, 9)},
       {},
       true,
       0x220,
       2},
      {"IRQ 9 with IRQ 5 and 10 in use elsewhere",
       {card(0x230, 9)},
       {},
       true,
       0x230,
       2,
       Masks{0xD8, 0xEA}},
      {"IRQ 2 with IRQ 5 and 10 in use elsewhere",
       {card(0x230, 2)},
       {},
       true,
       0x230,
       2,
       Masks{0xD8, 0xEA}},
      {"IRQ 9 in use elsewhere stays unmasked", {card(0x220, 7)}, {}, true, 0x220, 7,
       Masks{0xF8, 0xEC}},
      {"IRQ 9, unmasked by another driver, reaches the probe as IRQ 2",
       {card(0x220, 9)},
       {},
       true,
       0x220,
       2,
       Masks{0xF8, 0xEC}},
      {"IRQ 10 in use elsewhere stays unmasked",
       {card(0x220, 5)},
       {},
       true,
       0x220,
       5,
       Masks{0xF8, 0xEA}},
      {"IRQ 5 in use elsewhere stays unmasked",
       {card(0x220, 7)},
       {},
       true,
       0x220,
       7,
       Masks{0xD8, 0xEE}},
      {"every line unmasked stays so", {card(0x240, 10)}, {}, true, 0x240, 10, Masks{0, 0}},
      {"version 0.xx", {card(0x220, 5, {}, 0, 0x99)}, {}, false, 0, 0},
      {"version 1.00", {card(0x220, 5, {}, 1, 0)}, {}, false, 0, 0},
      {"version 1.01", {card(0x220, 5, {}, 1, 1)}, {}, true, 0x220, 5},
      {"version 2.00", {card(0x220, 5, {}, 2, 0)}, {}, true, 0x220, 5},
      {"version never sent", {card(0x220, 5, version_never())}, {}, false, 0, 0},
      {"never ready", {card(0x220, 5, DspFaults{.never_ready = true})}, {}, false, 0, 0},
      {"wrong identification", {card(0x220, 5, wrong_identification())}, {}, false, 0, 0},
      {"interrupt on masked IRQ 4", {card(0x220, 4)}, {}, false, 0, 0},
      {"interrupt on IRQ 14, taken by the BIOS", {card(0x220, 14)}, {}, false, 0, 0},
      {"interrupt outside, next card found", {card(0x220, 11), card(0x240, 3)}, {}, true, 0x240, 3},
      {"interrupt never", {card(0x220, 5, interrupt_never())}, {}, false, 0, 0},
      {"answers at the last status read", {answers_at(512)}, {}, true, 0x220, 5},
      {"answers one status read too late", {answers_at(513)}, {}, false, 0, 0},
      {"interrupt at once", {interrupt_at(0)}, {}, true, 0x220, 5},
      {"slow: interrupt at the 2048th look, after 10 ms", {interrupt_at(2048)}, {}, true, 0x220,
       5, kBootMasks, kSlow},
      {"slow: interrupt one look after the 2048th", {interrupt_at(2049)}, {}, false, 0, 0,
       kBootMasks, kSlow},
      {"DOSBox's speed: interrupt after 9.9 ms", {interrupt_at(after_ms(9.9, kDosboxDefault))},
       {}, true, 0x220, 5},
      {"DOSBox's speed: interrupt after 10.1 ms", {interrupt_at(after_ms(10.1, kDosboxDefault))},
       {}, false, 0, 0},
      {"DOSBox at fixed 30000: interrupt after 3,372 looks", {interrupt_at(3372)}, {}, true,
       0x220, 5, kBootMasks, kDosbox30000},
      {"fast: interrupt after 100,000 looks", {interrupt_at(100000)}, {}, true, 0x220, 5,
       kBootMasks, kFast},
      {"fixed 30000: interrupt after 9.9 ms", {interrupt_at(after_ms(9.9, kDosbox30000))}, {},
       true, 0x220, 5, kBootMasks, kDosbox30000},
      {"fixed 30000: interrupt after 10.1 ms", {interrupt_at(after_ms(10.1, kDosbox30000))}, {},
       false, 0, 0, kBootMasks, kDosbox30000},
      {"fast: IRQ 9 after 100,000 looks", {[] {
         DspConfig c = card(0x240, 9);
         c.interrupt_at_look = 100000;
         return c;
       }()},
       {}, true, 0x240, 2, Masks{0xD8, 0xEA}, kFast},
      {"another IRQ 3", {interrupt_at(99)}, OtherDevice{3, 5}, true, 0x220, 3, Masks{0xF0, 0xEE}},
  };
  return table;
}

TEST(DetectBlaster, FindsTheFirstCardThatPassesAndPutsTheProbeBack) {
  for (const Machine& m : machines()) {
    SCOPED_TRACE(m.name);
    Board& pc = host::pc::testing::boot_with(m.cards);
    pc.set_looks_per_ms(m.looks_per_ms);
    if (m.other) {
      pc.attach<host::pc::testing::LineAtLook>(pc.pics(), m.other->irq, m.other->at_look);
    }
    platform::machine::OUTPORTB(0x21, m.masks.master);
    platform::machine::OUTPORTB(0xA1, m.masks.slave);
    const Snapshot before = snapshot(pc);
    int16_t base = 0x1234;
    int16_t irq = 0x77;

    const int16_t found = detect::DETECTBLASTER(&base, &irq);

    EXPECT_EQ(found, m.found ? 1 : 0);
    EXPECT_EQ(base, m.found ? m.base : 0x1234);
    EXPECT_EQ(irq, m.found ? m.irq : 0x77);
    EXPECT_TRUE(snapshot(pc) == before);
    EXPECT_EQ(pc.pics().master().in_service(), 0) << "an end of interrupt is missing";
    EXPECT_EQ(pc.pics().slave().in_service(), 0) << "an end of interrupt is missing";
    EXPECT_TRUE(pc.cpu().interrupt_flag());
  }
}

// The probe handler acknowledges the DSP and ends the interrupt at the
// master, and at the slave too for IRQ 10 only: IRQ 7 is the master's last
// line, and IRQ 2 comes to vector 0x0A straight from the master. IRQ 9 is
// ended at the slave by the BIOS's INT 71h handler, which passes it on.
TEST(DetectBlaster, AcknowledgesTheDspAndEndsTheInterruptAtItsControllers) {
  struct Case {
    int irq;
    uint32_t master_eois;
    uint32_t slave_eois;
  };
  for (Case c : {Case{5, 1, 0}, Case{7, 1, 0}, Case{10, 1, 1}, Case{2, 1, 0}, Case{9, 1, 1}}) {
    SCOPED_TRACE(c.irq);
    Board& pc = host::pc::testing::boot_with({card(0x220, c.irq)});
    int16_t base = 0;
    int16_t irq = 0;
    ASSERT_EQ(detect::DETECTBLASTER(&base, &irq), 1);
    EXPECT_EQ(pc.bus().writes(0x20), c.master_eois);
    EXPECT_EQ(pc.bus().writes(0xA0), c.slave_eois);
    EXPECT_EQ(pc.cpu().interrupts_taken(), 1u);
    EXPECT_FALSE(pc.card(0).interrupt_raised());
  }
}

TEST(DetectBlaster, ProbesOnlyCandidatesThatPassedTheDspSteps) {
  Board& pc = host::pc::testing::boot_with({card(0x240, 5)});
  int16_t base = 0;
  int16_t irq = 0;
  ASSERT_EQ(detect::DETECTBLASTER(&base, &irq), 1);
  EXPECT_EQ(pc.bus().writes(0x21), 10u) << "one probe: five setups and five restores";
  EXPECT_EQ(pc.bus().reads(0x250 + 0x06), 0u) << "the scan stops at the first card found";
}

// The program boots the PC from BLASTER; the card it describes is found.
TEST(DetectBlaster, FindsTheCardThatBlasterDescribes) {
  struct Case {
    const char* blaster;
    int16_t found;
    int16_t base;
    int16_t irq;
  };
  for (Case c : {Case{"A240 I5 D1 T6", 1, 0x240, 5}, Case{"A220 I10 D1 H5 T6", 1, 0x220, 10},
                 Case{"A220 I2 T6", 1, 0x220, 2}, Case{"A220 I9 T6", 1, 0x220, 2},
                 Case{"A280 I5 D1 T6", 0, 0, 0}, Case{nullptr, 0, 0, 0}}) {
    SCOPED_TRACE(c.blaster ? c.blaster : "(unset)");
    host::pc::boot(c.blaster);
    int16_t base = 0;
    int16_t irq = 0;
    EXPECT_EQ(detect::DETECTBLASTER(&base, &irq), c.found);
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(irq, c.irq);
  }
}

double emulated_ms(const Board& pc) {
  return static_cast<double>(pc.clocks()) * 1000.0 / host::pc::kTimerHz;
}

// A card that never interrupts costs 10 ms of the PC's clock, or the 2048
// looks where those take longer; a machine without a card costs no wait.
TEST(DetectBlaster, WaitsTenMillisecondsOrTheLooksForAnInterruptThatNeverComes) {
  struct Case {
    std::vector<DspConfig> cards;
    uint32_t looks_per_ms;
    double least_ms;
  };
  const std::vector<Case> cases{
      {{card(0x220, 5, interrupt_never())}, kSlow, 20.47},
      {{card(0x220, 5, interrupt_never())}, kDosboxDefault, 10},
      {{card(0x220, 5, interrupt_never())}, kDosbox30000, 10},
      {{card(0x220, 5, interrupt_never())}, kFast, 10},
      {{card(0x220, 11), card(0x240, 13), card(0x260, 4)}, kDosbox30000, 30},
      {{}, kFast, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cards.size() << " cards, " << c.looks_per_ms << " looks/ms");
    Board& pc = host::pc::testing::boot_with(c.cards);
    pc.set_looks_per_ms(c.looks_per_ms);
    int16_t base = 0;
    int16_t irq = 0;

    EXPECT_EQ(detect::DETECTBLASTER(&base, &irq), 0);

    EXPECT_GE(emulated_ms(pc), c.least_ms);
    EXPECT_LE(emulated_ms(pc), c.least_ms + 0.1);
    EXPECT_GE(pc.looks(), c.cards.empty() ? 0u : 2048u * c.cards.size());
    if (c.cards.empty()) {
      EXPECT_EQ(pc.looks(), 0u);
    }
  }
}

// Should the timer's count not move, the BIOS's tick count still ends the
// wait, after two ticks: between 55 and 110 ms.
TEST(DetectBlaster, AStuckTimerCountStillEndsTheWaitWithinTwoBiosTicks) {
  for (uint32_t speed : {kSlow, kDosboxDefault}) {
    SCOPED_TRACE(speed);
    Board& pc = host::pc::testing::boot_with({card(0x220, 5, interrupt_never())});
    pc.set_looks_per_ms(speed);
    pc.timer().stick_count();
    int16_t base = 0;
    int16_t irq = 0;

    EXPECT_EQ(detect::DETECTBLASTER(&base, &irq), 0);

    EXPECT_GE(emulated_ms(pc), 54.9);
    EXPECT_LE(emulated_ms(pc), 110);
  }
}

}  // namespace
