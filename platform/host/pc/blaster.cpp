#include "platform/host/pc/blaster.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace host::pc {

namespace {

struct Version {
  uint8_t major;
  uint8_t minor;
};

// DSP version of each card type, 1 to 6.
constexpr std::array<Version, 6> kVersionOfType{{{1, 5}, {3, 0}, {2, 1}, {3, 2}, {3, 2}, {4, 5}}};

constexpr unsigned long kLowestBase = 0x100;  // ports below belong to the board
constexpr unsigned long kHighestBase = 0xFFF0;

// A number in `base` 10 or 16 made only of digits, at most 0xFFFF.
std::optional<unsigned long> number(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  unsigned long value = 0;
  for (char c : digits) {
    // A character that is neither digit nor hex letter gets 99, above any base, so it fails; in
    // base 10, 'A' gives 10 and fails too.
    const int digit = std::isdigit(static_cast<unsigned char>(c))    ? c - '0'
                      : std::isxdigit(static_cast<unsigned char>(c)) ? std::toupper(c) - 'A' + 10
                                                                     : 99;
    if (digit >= base) return std::nullopt;
    value = value * base + digit;
    // The check comes after each digit, so "10000" in hex stops at 0x10000 before it can grow
    // further.
    if (value > 0xFFFF) return std::nullopt;
  }
  return value;
}

// IRQ 8 and 13 are refused, as are numbers outside 2 to 15.
bool bus_irq(unsigned long irq) { return irq >= 2 && irq <= 15 && irq != 8 && irq != 13; }

struct Fields {
  std::optional<unsigned long> base, irq, type;
};

// Takes one field into `fields`; false when it is malformed.
bool take_field(std::string_view field, Fields& fields) {
  // `field` is never empty, because `parse_blaster` cuts each field at a non-blank character.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(field[0])));
  const std::string_view value = field.substr(1);
  std::optional<unsigned long>* slot = letter == 'A'   ? &fields.base
                                       : letter == 'I' ? &fields.irq
                                       : letter == 'T' ? &fields.type
                                                       : nullptr;
  // A field starting with a digit, such as "5", makes the whole string fail.
  if (!std::isalpha(static_cast<unsigned char>(field[0]))) return false;
  const std::optional<unsigned long> parsed =
      number(value, letter == 'I' || letter == 'T' ? 10 : 16);
  if (!parsed) return false;
  if (slot == nullptr) return true;
  if (slot->has_value()) return false;
  *slot = parsed;
  return true;
}

}  // namespace

std::optional<DspConfig> parse_blaster(const char* blaster) {
  if (blaster == nullptr) return std::nullopt;
  Fields fields;
  std::string_view rest(blaster);
  while (!rest.empty()) {
    const size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    // For the last field `find_first_of` gives npos, and `min` clamps it to the end.
    const size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    if (!take_field(rest.substr(0, end), fields)) return std::nullopt;
    rest.remove_prefix(end);
  }
  if (!fields.base || !fields.irq) return std::nullopt;
  if (*fields.base < kLowestBase || *fields.base > kHighestBase) return std::nullopt;
  if (!bus_irq(*fields.irq)) return std::nullopt;
  // "A220 I5" has no T, so type 1 and version 1.5; "A220 I5 T3" gives version 2.1, while T0 or T7
  // fails.
  const unsigned long type = fields.type.value_or(1);
  if (type < 1 || type > kVersionOfType.size()) return std::nullopt;
  DspConfig config;
  config.base = static_cast<io_port_t>(*fields.base);
  config.irq = static_cast<int>(*fields.irq);
  config.major = kVersionOfType[type - 1].major;
  config.minor = kVersionOfType[type - 1].minor;
  return config;
}

}  // namespace host::pc
