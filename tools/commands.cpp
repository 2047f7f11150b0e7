/*
 * Runs the four tonark-driver commands on a parsed command line and turns each outcome into an
 * exit status. Usage checks come first and go through refuse, which prints one line and yields 2.
 * A file that cannot be used is reported as path and reason by file_failure, and the command
 * returns 1. make writes a built driver image as a whole file, list prints a line per driver the
 * setup catalogue finds, show prints each named file's header, and set rewrites only the word
 * bytes; a failed flush of stdout also counts as a file error.
 */
#include "tools/commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos_services.h"
#include "platform/host/process.h"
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
  // Uppercase hex without leading zeros: 0x220 gives "220"; eight bytes hold the at most four
  // digits and the NUL.
  std::snprintf(text, sizeof text, "%X", word);
  return text;
}

// Writes `bytes` as the whole of `path`: a regular file or a name not yet
// taken. Anything else (a FIFO, a device, a directory) is refused before it
// is opened, since opening one for writing may wait or reach a device; the
// descriptor is looked at again in case the name changed in between.
bool write_new_file(const std::string& path, const std::string& bytes, std::string& why) {
  struct stat st;
  // A name that does not exist makes stat fail and goes on to be created; an existing non-regular
  // file is refused before open.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    why = "not a regular file";
    return false;
  }
  // No O_TRUNC: the file is emptied only after fstat shows it is regular, and O_NONBLOCK keeps the
  // open of a FIFO from waiting.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool done = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!done) why = "not a regular file";
  if (done && ::ftruncate(fd, 0) != 0) {
    why = std::strerror(errno);
    done = false;
  }
  // Short writes resume where they stopped, EINTR is retried, and a write of zero bytes ends the
  // loop as a failure instead of spinning.
  for (std::size_t put = 0; done && put < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = n < 0 ? std::strerror(errno) : "nothing written";
      done = false;
      break;
    }
    put += static_cast<std::size_t>(n);
  }
  // A close error only counts when nothing failed earlier, so the first reason is the one
  // reported.
  if (::close(fd) != 0 && done) {
    why = std::strerror(errno);
    done = false;
  }
  return done;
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
  // A word option not given goes into the image as kNoSetting.
  const std::string image = driver_image(
      *options.desc, {options.base.value_or(kNoSetting), options.irq.value_or(kNoSetting),
                      options.other.value_or(kNoSetting)});
  std::string why;
  if (!write_new_file(file, image, why)) {
    file_failure(file, why);
    return kFileError;
  }
  return 0;
}

int list_command(const Options& options) {
  if (options.operands.size() > 1) return refuse("list takes at most one DIR");
  // GETSOUNDFILES takes no folder, so DIR is entered as the working directory before the scan.
  if (options.operands.size() == 1 && ::chdir(options.operands[0].c_str()) != 0) {
    file_failure(options.operands[0], std::strerror(errno));
    return kFileError;
  }
  char* soundlist = nullptr;
  // The catalogue's name and word arrays are filled, and soundlist points at the descriptions, one
  // every kDescriptionBytes bytes; count says how many entries there are.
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
  if (std::fflush(stdout) != 0) return kFileError;
  // A folder that could not be listed was reported: the line, and status 1.
  if (host::process::failure_reported()) host::process::exit(kFileError);
  return 0;
}

int show_command(const Options& options) {
  if (options.operands.empty()) return refuse("show needs at least one FILE");
  int status = 0;
  // A file that fails is reported and sets status 1, but the remaining files are still shown.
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
  // A failed flush turns even a clean run into status 1.
  return std::fflush(stdout) == 0 ? status : kFileError;
}

int set_command(const Options& options) {
  if (options.operands.size() != 1) return refuse("set needs one FILE");
  if (!options.any_word()) return refuse("set needs at least one of --base, --irq, --other");
  const std::string& file = options.operands[0];
  // Words not given keep the file's values.
  const HeaderResult result = change_words(file, {options.base, options.irq, options.other});
  if (!result.ok) {
    file_failure(file, result.error);
    return kFileError;
  }
  return 0;
}

}  // namespace tools
