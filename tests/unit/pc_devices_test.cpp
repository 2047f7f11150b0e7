// The emulated PC's bus, DSP and interval timer as the program meets them at
// their ports, and what re-powering the machine puts back.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/host/pc/memory.h"
#include "platform/host/pc/testing.h"
#include "platform/machine.h"

namespace {

using host::pc::Board;
using host::pc::DspConfig;
using platform::machine::INPORTB;
using platform::machine::OUTPORTB;

// First in this file, so that it also runs before any boot when the whole
// file runs in one process. The program's data in memory must survive the
// machine being made on first use.
TEST(Memory, BeforeAnyBootHoldsTheVectorTableAndOutlastsTheFirstPortAccess) {
  uint8_t* ram = host::pc::memory();
  EXPECT_EQ(platform::machine::PEEKW({0x08 * 4, 0}), 0xE000 + 0x08 * 4);
  EXPECT_EQ(platform::machine::PEEKW({0x08 * 4 + 2, 0}), 0xF000);
  ram[0x9000] = 0x5A;
  (void)INPORTB(0x21);
  EXPECT_EQ(ram[0x9000], 0x5A);
}

TEST(Bus, APortWithNothingBehindItReadsFFAndIgnoresWrites) {
  Board& pc = host::pc::testing::boot_with({});
  OUTPORTB(0x300, 0x12);
  EXPECT_EQ(INPORTB(0x300), 0xFF);
  EXPECT_EQ(pc.bus().reads(0x300), 1u);
  EXPECT_EQ(pc.bus().writes(0x300), 1u);
}

TEST(Bus, APortAlreadyTakenIsNotGivenToASecondDevice) {
  Board& pc = host::pc::testing::boot_with({});
  pc.attach<host::pc::testing::FixedPorts>(pc.bus(), std::vector<uint16_t>{0x21, 0x300}, 0x42);
  EXPECT_EQ(INPORTB(0x21), 0xF8) << "the master's mask stays the controller's";
  EXPECT_EQ(INPORTB(0x300), 0x42);
  host::pc::testing::boot_with({});
  EXPECT_EQ(INPORTB(0x300), 0xFF) << "re-powering unplugs the extra device";
}

class Dsp : public ::testing::Test {
 protected:
  static constexpr uint16_t kBase = 0x240;
  // Given a card at 0x240 on IRQ 7, version 3.02, of this speed.
  void boot(uint32_t reset_at_read, uint32_t answer_at_read, uint32_t interrupt_at_look) {
    DspConfig config;
    config.base = kBase;
    config.irq = 7;
    config.major = 3;
    config.minor = 2;
    config.reset_answer_at_read = reset_at_read;
    config.answer_at_read = answer_at_read;
    config.interrupt_at_look = interrupt_at_look;
    pc = &host::pc::testing::boot_with({config});
  }
  void SetUp() override { boot(5, 3, 4); }
  void reset() {
    OUTPORTB(kBase + 6, 1);
    OUTPORTB(kBase + 6, 0);
  }
  static bool byte_ready() { return (INPORTB(kBase + 0x0E) & 0x80) != 0; }
  static uint8_t data() { return INPORTB(kBase + 0x0A); }
  // The number of the status read that first shows a byte; 0 if none of
  // `limit` does.
  static uint32_t read_that_shows(uint32_t limit = 1000) {
    for (uint32_t read = 1; read <= limit; ++read) {
      if (byte_ready()) return read;
    }
    return 0;
  }
  Board* pc = nullptr;
};

TEST_F(Dsp, AnswersAResetWithAAAtItsStatusReadAndRepeatsTheLastByte) {
  EXPECT_EQ(read_that_shows(), 0u) << "nothing before a reset";
  reset();
  EXPECT_EQ(read_that_shows(), 5u);
  EXPECT_EQ(data(), 0xAA);
  EXPECT_FALSE(byte_ready());
  EXPECT_EQ(data(), 0xAA);
}

TEST_F(Dsp, IsBusyForAFewReadsAfterEachByteWritten) {
  reset();
  EXPECT_EQ(INPORTB(kBase + 0x0C) & 0x80, 0);
  OUTPORTB(kBase + 0x0C, 0xE1);
  EXPECT_NE(INPORTB(kBase + 0x0C) & 0x80, 0);
  EXPECT_NE(INPORTB(kBase + 0x0C) & 0x80, 0);
  EXPECT_EQ(INPORTB(kBase + 0x0C) & 0x80, 0);
}

// Each answer byte shows at its own status read, counted from when the one
// before it was taken; the data port gives the old byte until then.
TEST_F(Dsp, AnswersIdentificationAndVersionEachAtItsStatusRead) {
  reset();
  ASSERT_EQ(read_that_shows(), 5u);
  (void)data();
  OUTPORTB(kBase + 0x0C, 0xE0);
  OUTPORTB(kBase + 0x0C, 0x3C);
  EXPECT_EQ(data(), 0xAA) << "the answer does not show yet";
  EXPECT_EQ(read_that_shows(), 3u);
  EXPECT_EQ(data(), 0xC3);
  OUTPORTB(kBase + 0x0C, 0xE1);
  EXPECT_EQ(read_that_shows(), 3u);
  EXPECT_EQ(data(), 3);
  EXPECT_EQ(read_that_shows(), 3u);
  EXPECT_EQ(data(), 2);
  EXPECT_EQ(read_that_shows(), 0u);
}

TEST_F(Dsp, ResetDropsAnswersNotYetTaken) {
  reset();
  OUTPORTB(kBase + 0x0C, 0xE1);
  reset();
  EXPECT_EQ(read_that_shows(), 5u);
  EXPECT_EQ(data(), 0xAA);
  EXPECT_EQ(read_that_shows(), 0u);
}

TEST_F(Dsp, RaisesItsLineOnF2AtItsLookUntilTheStatusReadAcknowledgesIt) {
  reset();
  OUTPORTB(kBase + 0x0C, 0xF2);
  for (int look = 1; look <= 3; ++look) {
    platform::machine::WAIT_LOOK();
    EXPECT_FALSE(pc->card(0).interrupt_raised()) << "look " << look;
  }
  platform::machine::WAIT_LOOK();
  EXPECT_TRUE(pc->card(0).interrupt_raised());
  EXPECT_EQ(pc->pics().master().requests() & 0x80, 0x80);
  (void)INPORTB(kBase + 0x0E);
  EXPECT_FALSE(pc->card(0).interrupt_raised());
}

// A card as BLASTER gives it is no quicker than a real one: the reset
// answer takes tens of status reads, the interrupt hundreds of looks, and
// both still come within the program's waits (512 reads, 2048 looks).
TEST(DspSpeed, ADefaultCardAnswersAndInterruptsNoSoonerThanARealOne) {
  DspConfig config;
  host::pc::Board& pc = host::pc::testing::boot_with({config});
  OUTPORTB(0x226, 1);
  OUTPORTB(0x226, 0);
  uint32_t read = 1;
  while (read <= 512 && (INPORTB(0x22E) & 0x80) == 0) ++read;
  EXPECT_GE(read, 50u);
  EXPECT_LE(read, 512u);
  EXPECT_EQ(INPORTB(0x22A), 0xAA);

  OUTPORTB(0x22C, 0xF2);
  uint32_t look = 1;
  for (; look <= 2048; ++look) {
    platform::machine::WAIT_LOOK();
    if (pc.card(0).interrupt_raised()) break;
  }
  EXPECT_GE(look, 256u);
  EXPECT_LE(look, 2048u);
}

TEST(Timer, RecordsChannelZeroAsProgrammed) {
  struct Case {
    std::vector<std::pair<uint16_t, uint8_t>> writes;
    uint32_t divisor;
    uint8_t mode;
    uint8_t access;
  };
  const std::vector<Case> cases{
      {{}, 65536, 3, 3},  // as the BIOS leaves it
      {{{0x43, 0x36}, {0x40, 0x9C}, {0x40, 0x2E}}, 0x2E9C, 3, 3},
      {{{0x43, 0x34}, {0x40, 0x00}, {0x40, 0x00}}, 65536, 2, 3},
      {{{0x43, 0x10}, {0x40, 0x20}}, 0x20, 0, 1},
      {{{0x43, 0x2C}, {0x40, 0x10}}, 0x1000, 2, 2},  // mode 6 is mode 2
      {{{0x43, 0x76}, {0x41, 0x12}}, 65536, 3, 3},   // channel 1: not channel 0's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writes.size());
    Board& pc = host::pc::testing::boot_with({});
    for (auto [port, value] : c.writes) OUTPORTB(port, value);
    EXPECT_EQ(pc.timer().channel0().divisor, c.divisor);
    EXPECT_EQ(pc.timer().channel0().mode, c.mode);
    EXPECT_EQ(pc.timer().channel0().access, c.access);
    std::vector<std::pair<uint16_t, uint8_t>> to_timer;
    for (auto w : c.writes) {
      if (w.first == 0x40 || w.first == 0x43) to_timer.push_back(w);
    }
    EXPECT_EQ(pc.timer().port_writes(), to_timer);
  }
}

// The count as the program reads it: latched, low byte then high byte.
int read_count() {
  OUTPORTB(0x43, 0x00);
  const int low = INPORTB(0x40);
  return low | INPORTB(0x40) << 8;
}

uint32_t bios_ticks() {
  return platform::machine::PEEKW({0x6C, 0x40}) |
         static_cast<uint32_t>(platform::machine::PEEKW({0x6E, 0x40})) << 16;
}

// The timer counts the PC's time, which moves with the program's looks at
// the processor's speed and not with its port reads: in mode 3 the count
// runs down by 2 per clock of 1,193,182 Hz, and each period of the divisor
// brings one IRQ 0, which the BIOS counts at 0040:006C.
TEST(Timer, CountsThePcsTimeAtTheProcessorsSpeedAndTicksOncePerPeriod) {
  struct Case {
    uint32_t looks_per_ms;
    uint32_t divisor;  // 0: as the BIOS leaves it, 65536
    double ms;         // time the looks take
    int count_down;    // how far the count has come down from the top, by then
    uint32_t ticks;    // IRQ 0s by then
  };
  // At power-on the BIOS's timer is half way through a period (its count
  // at the top, 65536, read as 0); so is a timer given a new divisor.
  const std::vector<Case> cases{
      {540, 0, 0, 0, 0},
      {540, 0, 1, 2386, 0},  // 1193 clocks
      {100000, 0, 1, 2386, 0},
      {3372, 0, 10, 23862, 0},   // 11931 clocks
      {540, 0, 30, 6054, 1},     // 35795 clocks: IRQ 0 at 32768
      {540, 0, 500, 13534, 9},   // 596591 clocks: IRQ 0 at 32768 + 65536 n
      {1000, 0x1000, 2, 676, 1},  // 2386 clocks: IRQ 0 at 2048
      {1000, 0x1000, 6, 2030, 2},  // 7159 clocks: and at 6144
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.looks_per_ms << " looks/ms, divisor " << c.divisor
                                    << ", " << c.ms << " ms");
    Board& pc = host::pc::testing::boot_with({});
    pc.set_looks_per_ms(c.looks_per_ms);
    if (c.divisor != 0) {
      OUTPORTB(0x43, 0x36);
      OUTPORTB(0x40, static_cast<uint8_t>(c.divisor));
      OUTPORTB(0x40, static_cast<uint8_t>(c.divisor >> 8));
    }
    const uint32_t top = c.divisor == 0 ? 65536 : c.divisor;
    const int start = read_count();
    EXPECT_EQ(start, static_cast<int>(top & 0xFFFF));
    EXPECT_EQ(read_count(), start) << "reads take no time";

    const auto looks = static_cast<uint32_t>(c.ms * c.looks_per_ms);
    for (uint32_t look = 0; look < looks; ++look) platform::machine::WAIT_LOOK();

    const int now = read_count();
    EXPECT_NEAR(static_cast<int>(top) - (now == 0 ? static_cast<int>(top) : now), c.count_down, 4);
    EXPECT_EQ(bios_ticks(), c.ticks);
    EXPECT_EQ(pc.cpu().interrupts_taken(), c.ticks);
    EXPECT_EQ(pc.pics().master().in_service(), 0);
  }
}

TEST(Boot, RepoweringClearsMemoryButLeavesTheScreen) {
  host::pc::testing::boot_with({});
  uint8_t* ram = host::pc::memory();
  ram[0x500] = 0x55;
  ram[host::pc::kScreenAddress] = 'X';
  platform::machine::POKEW({0x0D * 4, 0}, 0x1234);
  OUTPORTB(0x21, 0x00);
  platform::machine::DISABLE();

  Board& pc = host::pc::testing::boot_with({});

  EXPECT_EQ(ram[0x500], 0);
  EXPECT_EQ(ram[host::pc::kScreenAddress], 'X');
  EXPECT_EQ(platform::machine::PEEKW({0x0D * 4, 0}), 0xE000 + 0x0D * 4);
  EXPECT_EQ(INPORTB(0x21), 0xF8);
  EXPECT_TRUE(pc.cpu().interrupt_flag());
}

}  // namespace
