// tonark-driver: makes driver files, lists a directory's drivers as the
// setup program catalogues them, shows drivers' headers and sets their
// hardware words from scripts.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/commands.h"
#include "tools/options.h"

namespace {

// One row of the command table; with_desc and with_words tell parse_options whether the command
// accepts --desc and the hardware-word options, and run receives the parsed options and returns
// the exit status.
struct Command {
  const char* name;
  const char* usage;  // the line after "tonark-driver "
  const char* help;   // what the command does, for COMMAND --help
  bool with_desc;
  bool with_words;
  int (*run)(const tools::Options&);
};

// The order of these rows is the order of the usage lines, and find matches names against them
// exactly and case-sensitively.
constexpr Command kCommands[] = {
    {"make", "make FILE --desc TEXT [--base HEX] [--irq HEX] [--other HEX]",
     "Writes a new driver file FILE (replacing one of that name) with the description TEXT\n"
     "(at most 40 bytes) and the hardware words given; a word not given is FFFF, none.\n",
     true, true, tools::make_command},
    {"list", "list [DIR]",
     "Prints the drivers of DIR (default: the current directory) as the setup program\n"
     "catalogues them: file name, description and the three words in hex.\n",
     false, false, tools::list_command},
    {"show", "show FILE...",
     "Prints, for each driver FILE, a line: the file, its description (quoted) and\n"
     "base=HEX irq=HEX other=HEX, with \"none\" for a word of FFFF. A FILE that is not a\n"
     "driver is named on standard error, and the exit status is then 1.\n",
     false, false, tools::show_command},
    {"set", "set FILE [--base HEX] [--irq HEX] [--other HEX]",
     "Changes only the words given in the header of the driver FILE, with one write of\n"
     "the six word bytes at offset 262; no other byte of the file changes. HEX is 1 to 4\n"
     "hexadecimal digits (FFFF: no such setting). A FILE that is not a driver is refused\n"
     "and nothing is written.\n",
     false, true, tools::set_command},
};

// The first line gets the "usage: " lead and every later line seven spaces, so all the command
// forms line up under one another; the general --help form always comes last.
void print_usage(std::FILE* to) {
  const char* lead = "usage: ";
  for (const Command& command : kCommands) {
    std::fprintf(to, "%stonark-driver %s\n", lead, command.usage);
    lead = "       ";
  }
  std::fprintf(to, "%stonark-driver --help | COMMAND --help\n", lead);
}

// Every argument error ends here, so it always prints the full usage on standard error and exits
// with kUsageError.
int usage_error() {
  print_usage(stderr);
  return tools::kUsageError;
}

const Command* find(std::string_view name) {
  for (const Command& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

// A failed flush of standard output gives kFileError, so help text that was not written is not
// reported as success.
int help(const Command& command) {
  std::printf("usage: tonark-driver %s\n\n%s", command.usage, command.help);
  return std::fflush(stdout) == 0 ? 0 : tools::kFileError;
}

}  // namespace

// argv[1] must name a command or be --help/-h; the remaining arguments are parsed against that
// command's flags before anything runs.
int main(int argc, char** argv) {
  if (argc < 2) return usage_error();
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h") {
    print_usage(stdout);
    return std::fflush(stdout) == 0 ? 0 : tools::kFileError;
  }
  const Command* command = find(name);
  if (command == nullptr) {
    std::fprintf(stderr, "tonark-driver: unknown command '%s'\n", argv[1]);
    return usage_error();
  }
  const std::vector<std::string_view> args(argv + 2, argv + argc);
  const tools::OptionsResult parsed =
      tools::parse_options(args, command->with_desc, command->with_words);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tonark-driver: %s\n", parsed.error.c_str());
    return usage_error();
  }
  // A --help anywhere among the command's arguments prints that command's help and skips running
  // it.
  if (parsed.options.help) return help(*command);
  const int status = command->run(parsed.options);
  // A command that returns kUsageError leaves the usage text to main, which prints it here.
  if (status == tools::kUsageError) print_usage(stderr);
  return status;
}
