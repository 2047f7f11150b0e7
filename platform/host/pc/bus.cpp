/*
 * Routes each port access to the one device that claimed the port, and counts every read and write
 * per port, including those of unclaimed ports.
 */
#include "platform/host/pc/bus.h"

#include <iterator>

namespace host::pc {

namespace {

constexpr uint8_t kFloatingBus = 0xFF;

uint32_t count_of(const std::unordered_map<io_port_t, uint32_t>& counts, io_port_t port) {
  auto found = counts.find(port);
  return found == counts.end() ? 0 : found->second;
}

}  // namespace

bool Bus::claim(io_port_t port, PortDevice* device) {
  // emplace leaves an existing entry untouched, so a taken port keeps its device and the claim
  // returns false.
  return devices_.emplace(port, device).second;
}

void Bus::release(PortDevice* device) {
  for (auto it = devices_.begin(); it != devices_.end();) {
    // erase returns the following element, so the loop never advances an invalidated iterator.
    it = it->second == device ? devices_.erase(it) : std::next(it);
  }
}

uint8_t Bus::read(io_port_t port) {
  ++reads_[port];
  auto found = devices_.find(port);
  return found == devices_.end() ? kFloatingBus : found->second->read(port);
}

void Bus::write(io_port_t port, uint8_t value) {
  ++writes_[port];
  auto found = devices_.find(port);
  if (found != devices_.end()) found->second->write(port, value);
}

uint32_t Bus::reads(io_port_t port) const { return count_of(reads_, port); }
uint32_t Bus::writes(io_port_t port) const { return count_of(writes_, port); }

void Bus::reset_counts() {
  reads_.clear();
  writes_.clear();
}

}  // namespace host::pc
