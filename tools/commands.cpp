#include "tools/commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/dos_services.h"
#include "setup/catalogue.h"
#include "setup/globals.h"
#include "tools/driver_image.h"
#include "tools/header_file.h"
#include "tools/listing.h"

namespace tools {

namespace {

int refuse(const char* what) {
  std::fprintf(stderr, "tonark-driver: %s\n", what);
  return kUsageError;
}

void file_failure(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "tonark-driver: %s: %s\n", path.c_str(), why.c_str());
}

// "220", or "none" for a word the driver does not have.
std::string word_text(uint16_t word) {
  if (word == kNoSetting) return "none";
  char text[8];
  std::snprintf(text, sizeof text, "%X", word);
  return text;
}

}  // namespace

int make_command(const Options& options) {
  if (options.operands.size() != 1) return refuse("make needs one FILE");
  if (!options.desc) return refuse("make needs --desc TEXT");
  if (options.desc->size() > kDescriptionLength) {
    std::fprintf(stderr, "tonark-driver: the description holds at most %zu bytes\n",
                 kDescriptionLength);
    return kUsageError;
  }
  const std::string& file = options.operands[0];
  const std::string image = driver_image(
      *options.desc, {options.base.value_or(kNoSetting), options.irq.value_or(kNoSetting),
                      options.other.value_or(kNoSetting)});
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  out.close();
  if (!out) {
    file_failure(file, std::strerror(errno));
    return kFileError;
  }
  return 0;
}

int list_command(const Options& options) {
  if (options.operands.size() > 1) return refuse("list takes at most one DIR");
  if (options.operands.size() == 1 && ::chdir(options.operands[0].c_str()) != 0) {
    file_failure(options.operands[0], std::strerror(errno));
    return kFileError;
  }
  char* soundlist = nullptr;
  const int16_t count = setup::GETSOUNDFILES(setup::SOUNDFILES, &soundlist, setup::BASEADDR,
                                             setup::IRQ, setup::OTHER);
  for (int16_t i = 0; i < count; ++i) {
    const std::string line = listing_line(
        setup::SOUNDFILES[i], soundlist + setup::kDescriptionBytes * i,
        {static_cast<uint16_t>(setup::BASEADDR[i]), static_cast<uint16_t>(setup::IRQ[i]),
         static_cast<uint16_t>(setup::OTHER[i])});
    std::fputs(line.c_str(), stdout);
  }
  platform::dos::FREE(soundlist);
  return std::fflush(stdout) == 0 ? 0 : kFileError;
}

int show_command(const Options& options) {
  if (options.operands.empty()) return refuse("show needs at least one FILE");
  int status = 0;
  for (const std::string& file : options.operands) {
    Header header;
    const HeaderResult read = read_header(file, header);
    if (!read.ok) {
      file_failure(file, read.error);
      status = kFileError;
      continue;
    }
    const DriverWords words = header.words();
    std::printf("%s  %s  base=%s irq=%s other=%s\n", file.c_str(),
                quoted_description(header.description().c_str()).c_str(),
                word_text(words.base).c_str(), word_text(words.irq).c_str(),
                word_text(words.other).c_str());
  }
  return std::fflush(stdout) == 0 ? status : kFileError;
}

int set_command(const Options& options) {
  if (options.operands.size() != 1) return refuse("set needs one FILE");
  if (!options.any_word()) return refuse("set needs at least one of --base, --irq, --other");
  const std::string& file = options.operands[0];
  const HeaderResult result = change_words(file, {options.base, options.irq, options.other});
  if (!result.ok) {
    file_failure(file, result.error);
    return kFileError;
  }
  return 0;
}

}  // namespace tools
