/*
 * Turns a command's arguments into Options, allowing --desc and the word options only where the
 * command's Grammar says so. parse_options walks the arguments once, hands each value to
 * take_value, which refuses a repeat and parses words with parse_hex, and stops at the first error
 * with what was parsed so far.
 */
#include "tools/options.h"

#include "platform/format.h"

namespace tools {

std::optional<uint16_t> parse_hex(std::string_view text) {
  // At most four digits, so value * 16 + digit never passes 0xFFFF: "220" gives 0x220, which is
  // 544.
  if (text.empty() || text.size() > 4) return std::nullopt;
  uint16_t value = 0;
  for (char c : text) {
    const int digit = platform::text::hex_digit(c);
    if (digit < 0) return std::nullopt;
    value = static_cast<uint16_t>(value * 16 + digit);
  }
  return value;
}

namespace {

std::optional<uint16_t>* word_option(Options& options, std::string_view name) {
  if (name == "--base") return &options.base;
  if (name == "--irq") return &options.irq;
  if (name == "--other") return &options.other;
  return nullptr;
}

struct Grammar {
  bool with_desc;
  bool with_words;

  // A throwaway Options lets word_option answer whether name is a word option.
  bool knows(std::string_view name) const {
    Options none;
    return (with_desc && name == "--desc") || (with_words && word_option(none, name) != nullptr);
  }
};

// Takes the value of the known option `name`; returns the error, empty when
// none.
std::string take_value(Options& options, std::string_view name, std::string_view value) {
  if (name == "--desc") {
    if (options.desc) return "--desc is given twice";
    options.desc = std::string(value);
    return "";
  }
  // Not null: this runs only for names knows accepted, and --desc was handled above.
  std::optional<uint16_t>* word = word_option(options, name);
  if (word->has_value()) return std::string(name) + " is given twice";
  *word = parse_hex(value);
  if (!word->has_value()) {
    return std::string(name) + ": not 1 to 4 hexadecimal digits: '" + std::string(value) + "'";
  }
  return "";
}

}  // namespace

OptionsResult parse_options(const std::vector<std::string_view>& args, bool with_desc,
                            bool with_words) {
  const Grammar grammar{with_desc, with_words};
  OptionsResult result;
  Options& options = result.options;
  bool only_operands = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone "-" or anything not starting with '-' is an operand, as is every argument after "--",
    // even --help.
    if (only_operands || arg.size() < 2 || arg[0] != '-') {
      options.operands.emplace_back(arg);
    } else if (arg == "--") {
      only_operands = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (!grammar.knows(arg)) {
      result.error = "unknown option " + std::string(arg);
    } else if (i + 1 == args.size()) {
      result.error = std::string(arg) + " needs a value";
    } else {
      // The next argument is the value as it stands, even when it starts with '-'.
      result.error = take_value(options, arg, args[++i]);
    }
    if (!result.error.empty()) return result;
  }
  return result;
}

}  // namespace tools
