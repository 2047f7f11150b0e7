// The command line of tonark-driver's commands: operands, the options that
// take a value (--desc TEXT, --base/--irq/--other HEX) and --help. Options and
// operands may come in any order; "--" ends the options.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One to four hexadecimal digits, either case; nothing else.
std::optional<uint16_t> parse_hex(std::string_view text);

struct Options {
  std::vector<std::string> operands;
  std::optional<std::string> desc;
  std::optional<uint16_t> base, irq, other;
  bool help = false;

  bool any_word() const { return base || irq || other; }
};

// What went wrong reading a command line: empty when nothing did. Every
// such error is a usage error.
struct OptionsResult {
  Options options;
  std::string error;
};

// Reads `args`; `with_desc` allows --desc, `with_words` the three word
// options. An option given twice, an unknown one, a missing value or a value
// that is not 1-4 hex digits is an error.
OptionsResult parse_options(const std::vector<std::string_view>& args, bool with_desc,
                            bool with_words);

}  // namespace tools
