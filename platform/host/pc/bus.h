// The emulated PC's I/O bus: devices claim ports; a port with nothing behind
// it reads 0xFF and ignores writes, as on an ISA bus with no card answering.
// Every access is counted per port so tests can prove how long a wait ran.
#pragma once
#include <cstdint>
#include <unordered_map>

namespace host::pc {

using io_port_t = uint16_t;

// Anything plugged into the machine. The board tells every device when the
// program takes a look of a wait loop; most devices ignore it.
class Device {
 public:
  virtual ~Device() = default;
  virtual void on_look(uint64_t /*look*/) {}
};

// A device that answers I/O ports.
class PortDevice : public Device {
 public:
  virtual uint8_t read(io_port_t port) = 0;
  virtual void write(io_port_t port, uint8_t value) = 0;
};

class Bus {
 public:
  // A port can have only one device; claiming a taken port is refused.
  bool claim(io_port_t port, PortDevice* device);
  void release(PortDevice* device);

  uint8_t read(io_port_t port);
  void write(io_port_t port, uint8_t value);

  uint32_t reads(io_port_t port) const;
  uint32_t writes(io_port_t port) const;
  void reset_counts();

 private:
  std::unordered_map<io_port_t, PortDevice*> devices_;
  std::unordered_map<io_port_t, uint32_t> reads_;
  std::unordered_map<io_port_t, uint32_t> writes_;
};

// Holds a device's ports for as long as the claim lives.
class PortClaim {
 public:
  PortClaim(Bus& bus, PortDevice* device) : bus_(bus), device_(device) {}
  ~PortClaim() { bus_.release(device_); }
  PortClaim(const PortClaim&) = delete;
  PortClaim& operator=(const PortClaim&) = delete;

  bool add(io_port_t port) { return bus_.claim(port, device_); }

 private:
  Bus& bus_;
  PortDevice* device_;
};

}  // namespace host::pc
