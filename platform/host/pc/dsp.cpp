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
    case kReadData:
      if (!queued_.empty()) {
        last_ = queued_.front();
        queued_.pop_front();
      }
      return last_;
    case kWrite:
      if (config_.faults.never_ready) return kIdle | kBit7;
      if (busy_reads_left_ == 0) return kIdle;
      --busy_reads_left_;
      return kIdle | kBit7;
    case kReadStatus: set_line(false); return queued_.empty() ? kIdle : (kIdle | kBit7);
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
// once it is released.
void SoundBlasterDsp::reset(uint8_t value) {
  const bool assert_line = (value & 0x01) != 0;
  if (assert_line) {
    in_reset_ = true;
    queued_.clear();
    awaiting_ = 0;
    busy_reads_left_ = 0;
    raise_at_look_.reset();
    set_line(false);
    return;
  }
  if (!in_reset_) return;
  in_reset_ = false;
  if (config_.faults.never_ready) return;
  for (int i = 0; i < config_.faults.other_bytes_before_reset; ++i) queued_.push_back(kOtherByte);
  queued_.push_back(kResetAnswer);
}

void SoundBlasterDsp::receive(uint8_t value) {
  busy_reads_left_ = config_.busy_reads_after_write;
  if (in_reset_) return;
  if (awaiting_ == kIdentify) {
    awaiting_ = 0;
    queued_.push_back(config_.faults.wrong_identification ? value : static_cast<uint8_t>(~value));
    return;
  }
  command(value);
}

void SoundBlasterDsp::command(uint8_t value) {
  switch (value) {
    case kIdentify: awaiting_ = kIdentify; break;
    case kVersion:
      if (config_.faults.version_never) break;
      queued_.push_back(config_.major);
      queued_.push_back(config_.minor);
      break;
    case kRaiseInterrupt:
      if (config_.faults.interrupt_never) break;
      if (config_.faults.interrupt_delay_looks == 0) {
        set_line(true);
      } else {
        raise_at_look_ = look_ + config_.faults.interrupt_delay_looks;
      }
      break;
    default: break;  // playback commands are not modelled
  }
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
