/*
 * Gives each interrupt handler a made-up far address in the program's code segment and maps linear
 * addresses back to handlers. address_of looks the handler up in one list and appends it if it is
 * new, so an entry's index fixes its address. at() scans the same list, comparing each entry's
 * linear address.
 */
#include "platform/host/pc/handlers.h"

#include <cstddef>
#include <vector>

namespace host::pc::handlers {

namespace {

using platform::machine::FarPtr;
using platform::machine::InterruptHandler;

// An area of the program's code segment, 16 bytes per entry.
constexpr uint16_t kProgramSegment = 0x0800;
constexpr uint16_t kFirstOffset = 0x0100;
constexpr uint16_t kEntryBytes = 16;

// A function-local static, so the list exists from the first call and is shared by both lookups.
std::vector<InterruptHandler>& registered() {
  static std::vector<InterruptHandler> list;
  return list;
}

// Index 2 gives offset 0x100 + 2 * 16 = 0x120 in segment 0x0800.
FarPtr entry(std::size_t index) {
  return {static_cast<uint16_t>(kFirstOffset + index * kEntryBytes), kProgramSegment};
}

}  // namespace

FarPtr address_of(InterruptHandler handler) {
  auto& list = registered();
  for (std::size_t index = 0; index < list.size(); ++index) {
    // The same handler keeps the address it got first.
    if (list[index] == handler) return entry(index);
  }
  list.push_back(handler);
  return entry(list.size() - 1);
}

InterruptHandler at(uint32_t linear) {
  const auto& list = registered();
  for (std::size_t index = 0; index < list.size(); ++index) {
    if (platform::machine::linear(entry(index)) == linear) return list[index];
  }
  // Addresses between entries, or outside the area, match nothing.
  return nullptr;
}

}  // namespace host::pc::handlers
