#include "platform/host/pc/dosbox_conf.h"

#include <algorithm>
#include <array>
#include <cctype>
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

// The three keys of [sblaster], as written; unset ones take DOSBox's default.
struct SbSettings {
  std::string sbtype = "sb16";
  std::string sbbase = "220";
  std::string irq = "7";
};

// Reads the [sblaster] keys of `text`; false when it has no section at all.
bool read_sblaster(std::string_view text, SbSettings& settings) {
  bool any_section = false, in_sblaster = false;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      any_section = true;
      in_sblaster = lower(trim(line.substr(1, line.size() - 2))) == "sblaster";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!in_sblaster || equals == std::string_view::npos) continue;
    const std::string key = lower(trim(line.substr(0, equals)));
    const std::string value(trim(line.substr(equals + 1)));
    if (key == "sbtype") settings.sbtype = lower(value);
    if (key == "sbbase") settings.sbbase = value;
    if (key == "irq") settings.irq = value;
  }
  return any_section;
}

// 1 to `at_most` digits of `base` 10 or 16, and nothing else.
bool is_number(std::string_view text, std::size_t at_most, int base) {
  return !text.empty() && text.size() <= at_most &&
         std::all_of(text.begin(), text.end(), [base](char c) {
           const auto byte = static_cast<unsigned char>(c);
           return base == 16 ? std::isxdigit(byte) != 0 : std::isdigit(byte) != 0;
         });
}

std::optional<int> blaster_type(std::string_view sbtype) {
  for (const SbType& type : kSbTypes) {
    if (type.name == sbtype) return type.blaster_type;
  }
  return std::nullopt;
}

}  // namespace

std::string blaster_of_dosbox_conf(std::string_view text) {
  SbSettings settings;
  if (!is_text(text) || !read_sblaster(text, settings)) return "";
  const std::optional<int> type = blaster_type(settings.sbtype);
  if (!type || *type == 0) return "";
  if (!is_number(settings.sbbase, 4, 16) || !is_number(settings.irq, 2, 10)) return "";
  // The BLASTER reader then decides whether the emulated PC can have it.
  return "A" + settings.sbbase + " I" + settings.irq + " T" + std::to_string(*type);
}

}  // namespace host::pc
