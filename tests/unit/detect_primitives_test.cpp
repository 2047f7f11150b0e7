// The DSP primitives' waits, proved by counting port accesses on the
// emulated bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "detect/dsp.h"
#include "platform/host/pc/testing.h"
#include "platform/machine.h"

namespace {

using host::pc::Board;
using host::pc::DspConfig;
using host::pc::testing::FixedPorts;

constexpr uint16_t kBase = 0x220;
constexpr uint16_t kReset = kBase + 0x06;
constexpr uint16_t kData = kBase + 0x0A;
constexpr uint16_t kWrite = kBase + 0x0C;
constexpr uint16_t kStatus = kBase + 0x0E;

class DspPrimitives : public ::testing::Test {
 protected:
  // Given a machine with these cards and the base under test at 0x220.
  Board& boot(const std::vector<DspConfig>& cards = {}) {
    Board& board = host::pc::testing::boot_with(cards);
    detect::IO_ADDX = kBase;
    return board;
  }
  static DspConfig card() { return DspConfig{}; }
};

TEST_F(DspPrimitives, ResetOnPortsReadingFFTakesEachByteAtOnceAndFails) {
  Board& pc = boot();
  EXPECT_EQ(detect::RESET_DSP(), detect::kResetFailed);
  EXPECT_EQ(pc.bus().writes(kReset), 2u);
  EXPECT_EQ(pc.bus().reads(kReset), 20u);
  EXPECT_EQ(pc.bus().reads(kStatus), 32u);  // bit 7 set at the first read of each attempt
  EXPECT_EQ(pc.bus().reads(kData), 32u);
}

TEST_F(DspPrimitives, ResetOnPortsReadingZeroTimesOutEveryAttempt) {
  Board& pc = boot();
  pc.attach<FixedPorts>(pc.bus(), std::vector<uint16_t>{kReset, kData, kWrite, kStatus}, 0x00);
  EXPECT_EQ(detect::RESET_DSP(), detect::kResetFailed);
  EXPECT_EQ(pc.bus().reads(kStatus), 32u * 512u);
  EXPECT_EQ(pc.bus().reads(kData), 0u);
}

// The answer is seen within 32 attempts of 512 status reads, whether other
// bytes come first or the DSP is slow to answer.
TEST_F(DspPrimitives, ResetSeesTheAnswerOnTheLastOfThirtyTwoAttemptsOnly) {
  struct Case {
    int other_bytes;
    uint32_t answer_at_read;
    int16_t status;
    uint32_t data_reads;
  };
  for (Case c :
       {Case{0, 100, detect::kResetPassed, 1}, Case{31, 100, detect::kResetPassed, 32},
        Case{32, 100, detect::kResetFailed, 32}, Case{0, 32 * 512, detect::kResetPassed, 1},
        Case{0, 32 * 512 + 1, detect::kResetFailed, 0}}) {
    SCOPED_TRACE(testing::Message()
                 << c.other_bytes << " other bytes, 0xAA at status read " << c.answer_at_read);
    DspConfig dsp = card();
    dsp.faults.other_bytes_before_reset = c.other_bytes;
    dsp.reset_answer_at_read = c.answer_at_read;
    Board& pc = boot({dsp});
    EXPECT_EQ(detect::RESET_DSP(), c.status);
    EXPECT_EQ(pc.bus().reads(kData), c.data_reads);
  }
}

TEST_F(DspPrimitives, TimedWriteWaitsFiveHundredTwelveStatusReadsAtMost) {
  struct Case {
    uint32_t busy_reads;
    bool timed_out;
  };
  for (Case c : {Case{0, false}, Case{511, false}, Case{512, true}}) {
    SCOPED_TRACE(c.busy_reads);
    DspConfig dsp = card();
    dsp.busy_reads_after_write = c.busy_reads;
    Board& pc = boot({dsp});
    platform::machine::OUTPORTB(kWrite, 0x00);  // a byte the DSP ignores makes it busy
    pc.bus().reset_counts();

    EXPECT_EQ(detect::WRITE_DSP_TIME(kWrite, 0xE1), c.timed_out);
    EXPECT_EQ(pc.bus().reads(kWrite), std::min(c.busy_reads + 1, 512u));
    EXPECT_EQ(pc.bus().writes(kWrite), c.timed_out ? 0u : 1u);
    // The version command reached the DSP only when it was written.
    EXPECT_EQ(detect::READ_DSP_TIME().timed_out, c.timed_out);
  }
}

TEST_F(DspPrimitives, UntimedWriteWritesEvenAfterSixtyFiveThousandFiveHundredThirtyFourBusyReads) {
  Board& pc = boot();  // nothing at the port: bit 7 always set
  detect::WRITE_DSP(kWrite, 0xF2);
  EXPECT_EQ(pc.bus().reads(kWrite), 65534u);
  EXPECT_EQ(pc.bus().writes(kWrite), 1u);
}

TEST_F(DspPrimitives, UntimedWriteToAReadyDspReadsOnce) {
  Board& pc = boot({card()});
  detect::WRITE_DSP(kWrite, 0xE1);
  EXPECT_EQ(pc.bus().reads(kWrite), 1u);
  EXPECT_EQ(pc.bus().writes(kWrite), 1u);
}

TEST_F(DspPrimitives, ReadsGiveTheQueuedByteOrTimeOut) {
  Board& pc = boot({card()});
  ASSERT_EQ(detect::RESET_DSP(), detect::kResetPassed);
  detect::WRITE_DSP(kWrite, 0xE1);
  const detect::DspRead major = detect::READ_DSP_TIME();
  EXPECT_FALSE(major.timed_out);
  EXPECT_EQ(major.value, 4);
  EXPECT_EQ(detect::READ_DSP().value, 5);

  pc.bus().reset_counts();
  EXPECT_TRUE(detect::READ_DSP_TIME().timed_out);
  EXPECT_EQ(pc.bus().reads(kStatus), 512u);
  EXPECT_EQ(pc.bus().reads(kData), 0u);
}

// A DSP that never sends its version bytes must not hang the program: the
// version read gives up after as many status reads as the timed read.
TEST_F(DspPrimitives, VersionReadIsBoundedLikeTheTimedRead) {
  DspConfig dsp = card();
  dsp.faults.version_never = true;
  Board& pc = boot({dsp});
  ASSERT_EQ(detect::RESET_DSP(), detect::kResetPassed);
  detect::WRITE_DSP(kWrite, 0xE1);
  pc.bus().reset_counts();
  EXPECT_TRUE(detect::READ_DSP().timed_out);
  EXPECT_EQ(pc.bus().reads(kStatus), 512u);
}

}  // namespace
