#include "platform/host/pc/dsp.h"

namespace host::pc {

namespace {

constexpr io_port_t kReset = 0x06;
constexpr io_port_t kReadData = 0x0A;
constexpr io_port_t kWrite = 0x0C;
constexpr io_port_t kReadStatus = 0x0E;

constexpr uint8_t kResetAnswer = 0xAA;
constexpr uint8_t kOtherByte = 0x00;
constexpr uint8_t kIdentify = 0xE0;
constexpr uint8_t kVersion = 0xE1;
constexpr uint8_t kRaiseInterrupt = 0xF2;

constexpr uint8_t kBit7 = 0x80;
constexpr uint8_t kIdle = 0x7F;  // status with bit 7 clear; the low bits read as set

}  // namespace

SoundBlasterDsp::SoundBlasterDsp(Bus& bus, InterruptControllers& pics, const DspConfig& config)
    : config_(config), pics_(pics), claim_(bus, this) {
  claimed_ = true;
  for (io_port_t offset : {kReset, kReadData, kWrite, kReadStatus}) {
    claimed_ = claim_.add(static_cast<io_port_t>(config.base + offset)) && claimed_;
  }
}

uint8_t SoundBlasterDsp::read(io_port_t port) {
  switch (static_cast<io_port_t>(port - config_.base)) {
    case kReadData: return take_answer();
    case kWrite:
      if (config_.faults.never_ready) return kIdle | kBit7;
      if (busy_reads_left_ == 0) return kIdle;
      --busy_reads_left_;
      return kIdle | kBit7;
    case kReadStatus: set_line(false); return answer_shows() ? (kIdle | kBit7) : kIdle;
    default: return 0xFF;  // the reset port is write-only
  }
}

void SoundBlasterDsp::write(io_port_t port, uint8_t value) {
  switch (static_cast<io_port_t>(port - config_.base)) {
    case kReset: reset(value); break;
    case kWrite: receive(value); break;
    default: break;
  }
}

// The reset line: the DSP starts over while it is held and answers 0xAA
// some time after it is released.
void SoundBlasterDsp::reset(uint8_t value) {
  const bool assert_line = (value & 0x01) != 0;
  if (assert_line) {
    in_reset_ = true;
    answers_.clear();
    awaiting_ = 0;
    busy_reads_left_ = 0;
    raise_at_look_.reset();
    set_line(false);
    return;
  }
  if (!in_reset_) return;
  in_reset_ = false;
  if (config_.faults.never_ready) return;
  uint32_t at_read = config_.reset_answer_at_read;
  for (int i = 0; i < config_.faults.other_bytes_before_reset; ++i) {
    answer(kOtherByte, at_read);
    at_read = config_.answer_at_read;
  }
  answer(kResetAnswer, at_read);
}

void SoundBlasterDsp::receive(uint8_t value) {
  busy_reads_left_ = config_.busy_reads_after_write;
  if (in_reset_) return;
  if (awaiting_ == kIdentify) {
    awaiting_ = 0;
    const uint8_t reply =
        config_.faults.wrong_identification ? value : static_cast<uint8_t>(~value);
    answer(reply, config_.answer_at_read);
    return;
  }
  command(value);
}

void SoundBlasterDsp::command(uint8_t value) {
  switch (value) {
    case kIdentify: awaiting_ = kIdentify; break;
    case kVersion:
      if (config_.faults.version_never) break;
      answer(config_.major, config_.answer_at_read);
      answer(config_.minor, config_.answer_at_read);
      break;
    case kRaiseInterrupt:
      if (config_.faults.interrupt_never) break;
      if (config_.interrupt_at_look == 0) {
        set_line(true);
      } else {
        raise_at_look_ = look_ + config_.interrupt_at_look;
      }
      break;
    default: break;  // playback commands are not modelled
  }
}

void SoundBlasterDsp::answer(uint8_t value, uint32_t at_read) {
  if (answers_.empty()) status_reads_ = 0;
  answers_.push_back({value, at_read});
}

// A status read: the first answer in line comes one read nearer, and shows
// from its own read on.
bool SoundBlasterDsp::answer_shows() {
  if (answers_.empty()) return false;
  if (status_reads_ < answers_.front().at_read) ++status_reads_;
  return status_reads_ >= answers_.front().at_read;
}

// The data port gives the answer that shows; before it shows, the data
// latch still holds the byte taken last.
uint8_t SoundBlasterDsp::take_answer() {
  if (answers_.empty() || status_reads_ < answers_.front().at_read) return last_;
  last_ = answers_.front().value;
  answers_.pop_front();
  status_reads_ = 0;
  return last_;
}

void SoundBlasterDsp::on_look(uint64_t look) {
  look_ = look;
  if (raise_at_look_ && look >= *raise_at_look_) {
    raise_at_look_.reset();
    set_line(true);
  }
}

void SoundBlasterDsp::set_line(bool high) {
  if (high == line_high_) return;
  line_high_ = high;
  pics_.set_irq(config_.irq, high);
}

}  // namespace host::pc
