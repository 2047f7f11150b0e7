#include "platform/host/pc/pic.h"

namespace host::pc {

namespace {

constexpr uint8_t bit(int line) { return static_cast<uint8_t>(1u << line); }

constexpr io_port_t kMasterCommand = 0x20;
constexpr io_port_t kMasterData = 0x21;
constexpr io_port_t kSlaveCommand = 0xA0;
constexpr io_port_t kSlaveData = 0xA1;
constexpr int kSpuriousLine = 7;  // the vector a controller gives with nothing to give

}  // namespace

void Pic8259::set_input(int line, bool level) {
  // A request latches only on a low-to-high change, so a line held high is not taken again after
  // its acknowledge.
  const bool was = (input_ & bit(line)) != 0;
  if (level && !was) irr_ |= bit(line);
  if (!level && was) irr_ &= static_cast<uint8_t>(~bit(line));
  input_ = level ? (input_ | bit(line)) : (input_ & static_cast<uint8_t>(~bit(line)));
}

std::optional<int> Pic8259::pending() const {
  for (int line = 0; line < 8; ++line) {
    if (isr_ & bit(line)) return std::nullopt;
    if (irr_ & ~imr_ & bit(line)) return line;
  }
  return std::nullopt;
}

uint8_t Pic8259::acknowledge(int line) {
  irr_ &= static_cast<uint8_t>(~bit(line));
  isr_ |= bit(line);
  return static_cast<uint8_t>(vector_base_ + line);
}

void Pic8259::write_command(uint8_t value) {
  // OCW3 has bits 4-3 equal to 01. The register to read changes only when bit 1 is set: 0x0B
  // selects ISR and 0x0A selects IRR.
  if ((value & 0x18) == 0x08) {  // OCW3
    if (value & 0x02) read_isr_ = (value & 0x01) != 0;
    return;
  }
  if ((value & 0x10) != 0) return;  // ICW1: initialisation is not modelled
  switch (value & 0xE0) {
    case 0x20: end_of_interrupt(); break;
    case 0x60: isr_ &= static_cast<uint8_t>(~bit(value & 0x07)); break;
    default: break;  // rotations are not used on a PC
  }
}

// Non-specific EOI: the highest-priority line in service is done.
void Pic8259::end_of_interrupt() {
  // The lowest-numbered line in service is the highest priority.
  for (int line = 0; line < 8; ++line) {
    if (isr_ & bit(line)) {
      isr_ &= static_cast<uint8_t>(~bit(line));
      return;
    }
  }
}

InterruptControllers::InterruptControllers(Bus& bus, uint8_t master_mask, uint8_t slave_mask)
    : master_(0x08, master_mask), slave_(0x70, slave_mask), claim_(bus, this) {
  for (io_port_t port : {kMasterCommand, kMasterData, kSlaveCommand, kSlaveData}) claim_.add(port);
}

void InterruptControllers::set_irq(int irq, bool level) {
  if (irq == kCascadeLine) {
    bus_irq2_ = level;
    update_cascade();
  } else if (irq < 8) {
    master_.set_input(irq, level);
  } else {
    slave_.set_input(irq - 8, level);
    update_cascade();
  }
}

std::optional<uint8_t> InterruptControllers::acknowledge() {
  const std::optional<int> line = master_.pending();
  if (!line) return std::nullopt;
  const uint8_t vector = master_.acknowledge(*line);
  if (*line != kCascadeLine) return vector;
  const std::optional<int> slave_line = slave_.pending();
  // Only the bus's IRQ 2 raised the line: the master's own vector is 0x08 + 2 = 0x0A.
  if (!slave_line && bus_irq2_) return vector;
  // Neither source is left: the slave gives 0x70 + 7 = 0x77.
  if (!slave_line) return static_cast<uint8_t>(slave_.vector_base() + kSpuriousLine);
  const uint8_t slave_vector = slave_.acknowledge(*slave_line);
  // The slave's line is now in service, so its output drops.
  update_cascade();
  return slave_vector;
}

// The master's line 2 carries the slave's INT output and the bus's IRQ 2.
void InterruptControllers::update_cascade() {
  master_.set_input(kCascadeLine, bus_irq2_ || slave_.pending().has_value());
}

uint8_t InterruptControllers::read(io_port_t port) {
  switch (port) {
    case kMasterCommand: return master_.read_command();
    case kMasterData: return master_.mask();
    case kSlaveCommand: return slave_.read_command();
    // Only the four claimed ports arrive here, so the default is 0xA1.
    default: return slave_.mask();
  }
}

void InterruptControllers::write(io_port_t port, uint8_t value) {
  switch (port) {
    case kMasterCommand: master_.write_command(value); break;
    case kMasterData: master_.write_mask(value); break;
    case kSlaveCommand: slave_.write_command(value); break;
    default: slave_.write_mask(value); break;
  }
  // A mask change or EOI on the slave can change what it has pending.
  update_cascade();
}

}  // namespace host::pc
