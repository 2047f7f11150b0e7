#include "platform/host/pc/dosbox_conf.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdio>
#include <optional>

namespace host::pc {

namespace {

struct SbType {
  std::string_view name;
  int blaster_type;  // 0: no card
};

constexpr std::array<SbType, 7> kSbTypes{{
    {"sb1", 1},
    {"sbpro1", 2},
    {"sb2", 3},
    {"sbpro2", 4},
    {"sb16", 6},
    {"gb", 0},
    {"none", 0},
}};

// The base addresses DOSBox takes; any other value is refused and leaves
// the default, 220 (its log then says the value is not valid).
constexpr std::array<long, 8> kSbBases{0x220, 0x240, 0x260, 0x280, 0x2A0, 0x2C0, 0x2E0, 0x300};
constexpr long kDefaultBase = 0x220;
constexpr long kDefaultIrq = 7;
constexpr int kDefaultType = 6;  // sb16

// The sections DOSBox knows. A `[name]` it does not know changes nothing:
// the lines after it still belong to the section before.
constexpr std::array<std::string_view, 14> kSections{
    "sdl",  "dosbox",  "render",   "cpu",    "mixer", "midi", "sblaster",
    "gus",  "speaker", "joystick", "serial", "dos",   "ipx",  "autoexec"};

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

// Text as a configuration holds it: tabs and line ends are the only control
// bytes. Anything else (NULs, escapes) is a binary file, not a configuration.
bool is_text(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
  });
}

int digit_value(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (std::isdigit(byte) != 0) return c - '0';
  if (std::isxdigit(byte) != 0) return std::tolower(byte) - 'a' + 10;
  return 99;
}

// A number as DOSBox reads one (a C++ stream extraction): a sign, for base
// 16 an optional 0x, then the digits up to the first character that is not
// one; the rest is ignored. No digits at all reads as 0, and a number too
// big for an int as the largest int.
long read_number(std::string_view text, int base) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
      digit_value(text[2]) < 16) {
    text.remove_prefix(2);
  }
  long value = 0;
  for (char c : text) {
    const int digit = digit_value(c);
    if (digit >= base) break;
    value = value * base + digit;
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return negative ? -value : value;
}

// The card as DOSBox holds it while reading: each key set by its last line,
// a refused value putting the key back to its default.
struct SbSettings {
  int type = kDefaultType;
  long base = kDefaultBase;
  long irq = kDefaultIrq;
};

// sbtype: one of DOSBox's names in any case, else the default sb16.
int sb_type(std::string_view value) {
  const std::string name = lower(value);
  for (const SbType& type : kSbTypes) {
    if (type.name == name) return type.blaster_type;
  }
  return kDefaultType;
}

// sbbase: one of DOSBox's addresses, else the default 220.
long sb_base(std::string_view value) {
  const long base = read_number(value, 16);
  return std::find(kSbBases.begin(), kSbBases.end(), base) != kSbBases.end() ? base
                                                                              : kDefaultBase;
}

void set_key(std::string_view line, SbSettings& settings) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string key = lower(trim(line.substr(0, equals)));
  const std::string_view value = trim(line.substr(equals + 1));
  if (key == "sbtype") settings.type = sb_type(value);
  if (key == "sbbase") settings.base = sb_base(value);
  if (key == "irq") settings.irq = read_number(value, 10);  // DOSBox takes any number
}

// The section a `[name]` line names, as DOSBox would switch to it; the
// current one when DOSBox does not know the name (spelt exactly, in any case).
std::string section_of(std::string_view line, const std::string& current) {
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return current;
  const std::string name = lower(line.substr(1, close - 1));
  const bool known = std::find(kSections.begin(), kSections.end(), name) != kSections.end();
  return known ? name : current;
}

// Reads the [sblaster] keys of `text`; false when it has no section at all.
bool read_sblaster(std::string_view text, SbSettings& settings) {
  bool any_section = false;
  std::string section;  // none yet: DOSBox ignores lines before the first
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line[0] == '#' || line[0] == '%') continue;
    if (line[0] == '[') {
      any_section = true;
      section = section_of(line, section);
      continue;
    }
    if (section == "sblaster") set_key(line, settings);
  }
  return any_section;
}

}  // namespace

std::string blaster_of_dosbox_conf(std::string_view text) {
  SbSettings settings;
  if (!is_text(text) || !read_sblaster(text, settings) || settings.type == 0) return "";
  // DOSBox gives any IRQ number; the BLASTER reader then decides whether the
  // emulated PC can have it (a line of the bus).
  if (settings.irq < 0) return "";
  char blaster[48];
  std::snprintf(blaster, sizeof blaster, "A%lX I%ld T%d", settings.base, settings.irq,
                settings.type);
  return blaster;
}

}  // namespace host::pc
