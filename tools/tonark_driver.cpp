// tonark-driver: makes driver files and lists a directory's drivers as the
// setup program catalogues them.
//
//   tonark-driver make FILE --desc TEXT [--base HEX] [--irq HEX] [--other HEX]
//   tonark-driver list [DIR]
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos.h"
#include "platform/format.h"
#include "setup/catalogue.h"
#include "setup/globals.h"
#include "tools/driver_image.h"
#include "tools/listing.h"

namespace {

constexpr int kUsageError = 2;

int usage() {
  std::fputs(
      "usage: tonark-driver make FILE --desc TEXT [--base HEX] [--irq HEX] [--other HEX]\n"
      "       tonark-driver list [DIR]\n",
      stderr);
  return kUsageError;
}

// One to four hexadecimal digits.
std::optional<uint16_t> parse_hex(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  uint16_t value = 0;
  for (char c : text) {
    const int digit = platform::text::hex_digit(c);
    if (digit < 0) return std::nullopt;
    value = static_cast<uint16_t>(value * 16 + digit);
  }
  return value;
}

int make(int argc, char** argv) {
  if (argc < 1) return usage();
  const std::string file = argv[0];
  std::optional<std::string> description;
  tools::DriverWords words;
  for (int i = 1; i < argc; i += 2) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string_view value = argv[i + 1];
    if (option == "--desc") {
      description = std::string(value);
      continue;
    }
    uint16_t* word = option == "--base"    ? &words.base
                     : option == "--irq"   ? &words.irq
                     : option == "--other" ? &words.other
                                           : nullptr;
    if (word == nullptr) return usage();
    const std::optional<uint16_t> parsed = parse_hex(value);
    if (!parsed) {
      std::fprintf(stderr, "tonark-driver: %.*s: not a hexadecimal word: %.*s\n",
                   static_cast<int>(option.size()), option.data(), static_cast<int>(value.size()),
                   value.data());
      return kUsageError;
    }
    *word = *parsed;
  }
  if (!description) return usage();
  if (description->size() > tools::kDescriptionLength) {
    std::fprintf(stderr, "tonark-driver: the description holds at most %zu bytes\n",
                 tools::kDescriptionLength);
    return kUsageError;
  }
  const std::string image = tools::driver_image(*description, words);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "tonark-driver: cannot write %s: %s\n", file.c_str(),
                 std::strerror(errno));
    return 1;
  }
  return 0;
}

int list(int argc, char** argv) {
  if (argc > 1) return usage();
  if (argc == 1 && ::chdir(argv[0]) != 0) {
    std::fprintf(stderr, "tonark-driver: %s: %s\n", argv[0], std::strerror(errno));
    return 1;
  }
  char* soundlist = nullptr;
  const int16_t count = setup::GETSOUNDFILES(setup::SOUNDFILES, &soundlist, setup::BASEADDR,
                                             setup::IRQ, setup::OTHER);
  for (int16_t i = 0; i < count; ++i) {
    const std::string line = tools::listing_line(
        setup::SOUNDFILES[i], soundlist + setup::kDescriptionBytes * i,
        {static_cast<uint16_t>(setup::BASEADDR[i]), static_cast<uint16_t>(setup::IRQ[i]),
         static_cast<uint16_t>(setup::OTHER[i])});
    std::fputs(line.c_str(), stdout);
  }
  platform::dos::FREE(soundlist);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string_view command = argv[1];
  if (command == "make") return make(argc - 2, argv + 2);
  if (command == "list") return list(argc - 2, argv + 2);
  return usage();
}
